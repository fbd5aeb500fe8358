/*
 * Turns fixed item names into the QAction pointers of the shared menu bar. Each function passes
 * its own name to one helper and returns what the bar gives, with nothing kept between calls.
 */
#include "ui/shell/MenuItems.h"

#include "ui/shell/Menu.h"

#include <QAction>

namespace MenuItems {

namespace {
// The string is the key of the lookup, so it must match the bar's item name; the compiler can't
// check it.
QAction* Cherche(const char* nom) { return MenuBarInstance()->Item(QString::fromLatin1(nom)); }
}  // namespace

QAction* FileNew() { return Cherche("FileNew"); }
QAction* FileNewB2D() { return Cherche("FileNewB2D"); }
QAction* FileNewB3D() { return Cherche("FileNewB3D"); }
QAction* FileNewP2D() { return Cherche("FileNewP2D"); }
QAction* FileNewP3D() { return Cherche("FileNewP3D"); }
QAction* FileNewContPlane() { return Cherche("FileNewContPlane"); }
QAction* FileNewDefplane() { return Cherche("FileNewDefplane"); }
QAction* FileNewFlexPlaque() { return Cherche("FileNewFlexPlaque"); }
QAction* FileNewSolideRevolution() { return Cherche("FileNewSolideRevolution"); }
QAction* FileOpen() { return Cherche("FileOpen"); }
QAction* FilePrintFt() { return Cherche("FilePrintFt"); }

QAction* aproposkalvendora()
{
    // A name match is not enough here: an item whose genre is not Application gives nullptr, as
    // does a missing one.
    QAction* a = Cherche("aproposkalvendora");
    return a && MenuBarInstance()->GenreItem(a) == Menu::Genre::Application ? a : nullptr;
}

QAction* FileClose() { return Cherche("FileClose"); }
QAction* SaisieAddLine() { return Cherche("SaisieAddLine"); }
QAction* SaisieInsLine() { return Cherche("SaisieInsLine"); }
QAction* SaisieDelLine() { return Cherche("SaisieDelLine"); }
QAction* EditCut() { return Cherche("EditCut"); }
QAction* EditCopy() { return Cherche("EditCopy"); }
QAction* EditPaste() { return Cherche("EditPaste"); }
QAction* EditClear() { return Cherche("EditClear"); }

}  // namespace MenuItems
