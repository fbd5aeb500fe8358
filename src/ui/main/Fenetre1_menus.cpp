// The window's side of the shared menu bar: its items found by name, its 15 commands
// registered under their items' names, and which items it makes available.
#include "ui/main/Fenetre1.h"

#include "common/TextesLocalises.h"
#include "core/ElemFin.h"
#include "common/cArray.h"
#include "core/GenreModele.h"
#include "ui/grid/CTableau.h"
#include "ui/shell/Menu.h"

#include <QAction>

namespace {

// Ties the menu bar shared by the windows to the one in front. Item() looks an entry up by name at
// each call, so the accessors keep no pointer of their own. AddMenuHandlers() gives the bar
// callbacks bound to one window: its commands, its kind of new document, its menu refresh and its
// answer to quitting. Event_MenuBarSelected() then sets captions and availability from the current
// model, table and selection, while the command handlers are reached through the bar by the same
// names.
QAction* Item(const char* nom) { return MenuBarInstance()->Item(QString::fromLatin1(nom)); }

}  // namespace

// The string is the link to the bar: it must match the item's name there, and the name used in
// AddMenuHandlers() for the same command. Event_MenuBarSelected() uses the results without a null
// test, so the items it sets have to exist.
QAction* Fenetre1::Saisie() const { return Item("Saisie"); }
QAction* Fenetre1::aproposkalvendora() const { return Item("aproposkalvendora"); }
QAction* Fenetre1::SaisiePref() const { return Item("SaisiePref"); }
QAction* Fenetre1::d() const { return Item("d"); }
QAction* Fenetre1::SaisieCodecouleurs() const { return Item("SaisieCodecouleurs"); }
QAction* Fenetre1::SaisieCaract() const { return Item("SaisieCaract"); }
QAction* Fenetre1::b() const { return Item("b"); }
QAction* Fenetre1::CopieVersbas() const { return Item("CopieVersbas"); }
QAction* Fenetre1::SaisieDelLine() const { return Item("SaisieDelLine"); }
QAction* Fenetre1::SaisieInsLine() const { return Item("SaisieInsLine"); }
QAction* Fenetre1::SaisieAddLine() const { return Item("SaisieAddLine"); }
QAction* Fenetre1::Edition() const { return Item("Edition"); }
QAction* Fenetre1::UntitledMenu7() const { return Item("UntitledMenu7"); }
QAction* Fenetre1::EditClear() const { return Item("EditClear"); }
QAction* Fenetre1::EditPaste() const { return Item("EditPaste"); }
QAction* Fenetre1::EditCopy() const { return Item("EditCopy"); }
QAction* Fenetre1::EditCut() const { return Item("EditCut"); }
QAction* Fenetre1::UntitledMenu0() const { return Item("UntitledMenu0"); }
QAction* Fenetre1::EditUndo() const { return Item("EditUndo"); }
QAction* Fenetre1::FileMenu() const { return Item("FileMenu"); }
QAction* Fenetre1::UntitledMenu8() const { return Item("UntitledMenu8"); }
QAction* Fenetre1::FileQuit() const { return Item("FileQuit"); }
QAction* Fenetre1::FilePrint() const { return Item("FilePrint"); }
QAction* Fenetre1::FilePrintFt() const { return Item("FilePrintFt"); }
QAction* Fenetre1::UntitledMenu1() const { return Item("UntitledMenu1"); }
QAction* Fenetre1::FileSaveAs() const { return Item("FileSaveAs"); }
QAction* Fenetre1::FileSave() const { return Item("FileSave"); }
QAction* Fenetre1::FileClose() const { return Item("FileClose"); }
QAction* Fenetre1::UntitledMenu2() const { return Item("UntitledMenu2"); }
QAction* Fenetre1::FileOpen() const { return Item("FileOpen"); }
QAction* Fenetre1::FileNew() const { return Item("FileNew"); }
QAction* Fenetre1::UntitledMenu9() const { return Item("UntitledMenu9"); }
QAction* Fenetre1::FileNewSolideRevolution() const { return Item("FileNewSolideRevolution"); }
QAction* Fenetre1::FileNewFlexPlaque() const { return Item("FileNewFlexPlaque"); }
QAction* Fenetre1::FileNewDefplane() const { return Item("FileNewDefplane"); }
QAction* Fenetre1::FileNewContPlane() const { return Item("FileNewContPlane"); }
QAction* Fenetre1::FileNewP3D() const { return Item("FileNewP3D"); }
QAction* Fenetre1::FileNewP2D() const { return Item("FileNewP2D"); }
QAction* Fenetre1::FileNewB3D() const { return Item("FileNewB3D"); }
QAction* Fenetre1::FileNewB2D() const { return Item("FileNewB2D"); }

// A widget that is not a Fenetre1, or a null one, registers nothing. The callbacks hold f as a
// plain pointer, and f is also passed to the bar as the window they belong to.
void Fenetre1::AddMenuHandlers(QWidget* w)
{
    auto* f = qobject_cast<Fenetre1*>(w);
    if (!f) return;
    // One row per command: the item's name and the member function to run. A new command of the
    // same form, no argument and a bool result, needs only a row here and gets the busy check with
    // the others.
    const struct {
        const char* item;
        bool (Fenetre1::*handler)();
    } liaisons[] = {
        {"FileSave", &Fenetre1::_FileSave_Action},
        {"FileSaveAs", &Fenetre1::_FileSaveAs_Action},
        {"SaisiePref", &Fenetre1::_SaisiePref_Action},
        {"SaisieAddLine", &Fenetre1::_SaisieAddLine_Action},
        {"SaisieInsLine", &Fenetre1::_SaisieInsLine_Action},
        {"SaisieDelLine", &Fenetre1::_SaisieDelLine_Action},
        {"SaisieCodecouleurs", &Fenetre1::_SaisieCodecouleurs_Action},
        {"SaisieCaract", &Fenetre1::_SaisieCaract_Action},
        {"FileClose", &Fenetre1::_FileClose_Action},
        {"FilePrint", &Fenetre1::_FilePrint_Action},
        {"CopieVersbas", &Fenetre1::_CopieVersbas_Action},
        {"EditClear", &Fenetre1::_EditClear_Action},
        {"EditCopy", &Fenetre1::_EditCopy_Action},
        {"EditCut", &Fenetre1::_EditCut_Action},
        {"EditPaste", &Fenetre1::_EditPaste_Action},
    };
    Menu* bar = MenuBarInstance();
    for (const auto& l : liaisons) {
        // Copied out of the row because the callback outlives this function, and with it the local
        // array. Occupe() is asked without f, so its answer does not depend on which window the
        // command belongs to.
        auto handler = l.handler;
        // No command starts while a calculation or a mesh runs.
        bar->AddMenuHandler(f, QString::fromLatin1(l.item), [f, handler] {
            if (Occupe()) return false;
            return (f->*handler)();
        });
    }
    // The kind is looked up when the bar asks, not now, so the answer follows the document the
    // window holds at that time. An empty string means no kind, or a kind without a "new" item.
    bar->LieNouveau(f, [f] {
        const GenreModele* genre = f->GenreDocument();
        return genre && genre->itemNew ? QString::fromLatin1(genre->itemNew) : QString();
    });
    bar->SetMenuBarSelected(f, [f] { f->Event_MenuBarSelected(); });
    bar->SetQuestionQuitter(f, [f] { return f->AccordeQuitter(); });
}

// Works without a model or a table: saving and the editing items set from the table are then off.
// A run in progress is not considered here; the callbacks refuse the commands themselves.
void Fenetre1::Event_MenuBarSelected()
{
    const ElemFin* m = itsContents.get();
    const std::shared_ptr<cArray>& table = Tableau_->Data();
    const bool editable = table && table->bEditable;
    const GenreModele* genre = GenreDocument();
    // Barre stands in when there is no kind, which leaves the characteristics item disabled below.
    const GenreModele::Caract caract = genre ? genre->caract : GenreModele::Caract::Barre;

    FileQuit()->setEnabled(true);
    // Saving needs unsaved changes, whereas saving under another name is offered at any time.
    FileSave()->setEnabled(m && m->bModif);
    FileSaveAs()->setEnabled(true);
    FileClose()->setEnabled(true);
    FilePrint()->setEnabled(true);
    SaisiePref()->setEnabled(true);
    EditCopy()->setEnabled(true);
    SaisieAddLine()->setEnabled(editable);
    SaisieInsLine()->setEnabled(editable);
    SaisieDelLine()->setEnabled(editable);
    // These two are only switched on here: with a read-only table they keep the state they had,
    // unlike EditPaste, which is set both ways. Their handlers test TableEditable() again.
    if (editable) {
        EditClear()->setEnabled(true);
        EditCut()->setEnabled(true);
    }
    EditPaste()->setEnabled(editable);
    SaisieCodecouleurs()->setEnabled(true);
    // The bar is shared: the caption is set on every run, for the kind in front.
    const bool matiere = caract == GenreModele::Caract::Matiere;
    // Every kind other than Matiere gets the plate caption, including those for which the item is
    // then disabled.
    SaisieCaract()->setText(QString::fromStdString(matiere ? ItemsMenus::Mcaracteristiquesmatiere()
                                                           : ItemsMenus::Mcaracteristiquesplaques()));
    // The item serves the kinds whose characteristics are the whole model's.
    SaisieCaract()->setEnabled(matiere || caract == GenreModele::Caract::Plaque);
    // Copying down needs a selection over two rows or more, in either direction: 4 to 7 or 7 to 4
    // enables it, 4 to 4 does not.
    CopieVersbas()->setEnabled(editable && Tableau_->yCell() != Tableau_->PrevYcell());
}
