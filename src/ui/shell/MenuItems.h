#pragma once
// Program-wide lookups of the menu items that windows other than the document window
// make available in their MenuBarSelected handlers. Each searches the whole bar afresh.
class QAction;

namespace MenuItems {

QAction* FileNew();
QAction* FileNewB2D();
QAction* FileNewB3D();
QAction* FileNewP2D();
QAction* FileNewP3D();
QAction* FileNewContPlane();
QAction* FileNewDefplane();
QAction* FileNewFlexPlaque();
QAction* FileNewSolideRevolution();
QAction* FileOpen();
QAction* FilePrintFt();
// The About entry, which is the bar's application item.
QAction* aproposkalvendora();
QAction* FileClose();
QAction* SaisieAddLine();
QAction* SaisieInsLine();
QAction* SaisieDelLine();
QAction* EditCut();
QAction* EditCopy();
QAction* EditPaste();
QAction* EditClear();

}  // namespace MenuItems
