#pragma once
// Fills the document window's entries for the windows of the other parts (drawings,
// element details, characteristics and colour-code dialogs). Called once at start-up,
// before the first document window exists; calling it again changes nothing.
void EnregistreFenetres();
