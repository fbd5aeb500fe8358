#pragma once
// The platform's default font for a control. The layouts are in pixels, and so are
// their font sizes: 12 px keeps the captions in their boxes; 0 keeps the default size.
#include <QApplication>
#include <QFont>

inline QFont PoliceSysteme(int taillePixels = 12, bool souligne = false)
{
    QFont f = QApplication::font();
    if (taillePixels > 0) f.setPixelSize(taillePixels);
    f.setBold(false);
    f.setItalic(false);
    f.setUnderline(souligne);
    return f;
}
