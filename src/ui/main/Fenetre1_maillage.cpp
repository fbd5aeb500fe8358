// The mesh commands.
#include "ui/main/Fenetre1.h"

void Fenetre1::ButMaillage_Pressed(QPushButton*) {}
void Fenetre1::FdPasMaille_FocusLost(QLineEdit*) {}
