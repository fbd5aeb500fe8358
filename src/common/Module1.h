#pragma once
// Shared services of the whole program: error messages, validation of typed numbers,
// number formats and locale-free conversions, the program-wide settings, units and
// plane geometry, the material library.
//
// Decimal separator: numbers shown to the user (the grid, the fields, the dialogs, the
// printouts, the clipboard) carry the system's separator, "." or ",", read anew from
// the C library's LC_NUMERIC locale at each call (the Qt application sets it from the
// environment at start-up). VerifReel accepts "." or "," as typed and rewrites it to
// the system's; ValReel reads either. Documents, the preferences file and every other
// stored text are locale-free: they are written with TexteReel and TexteEntier (always
// "."), and no conversion here goes through strtod or printf.
//
// Letter case: unit names and the exponent letter are compared without regard to
// ASCII letter case ("kg" is "Kg", "1E5" is "1e5").
#include "common/Unites.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class cArray;

namespace Module1 {

// ---- messages --------------------------------------------------------------------

// Beep, then the modal box with the message (its carriage returns become line breaks).
void AfficheErreur(const std::string& message);
// Beep, then message + ": " + n.
void AfficheErreurNum(const std::string& message, int64_t n);
// Beep, then message + ": ", n1 and n2 each on its own line.
void AfficheErreurNum2(const std::string& message, int64_t n1, int64_t n2);

// ---- typed numbers ---------------------------------------------------------------

// True for exactly one character "0" to "9".
bool EstChiffre(const std::string& c);
bool EstChiffre(char c);

// A typed real: blanks dropped, "." or "," becomes the system's separator, signs only first or right
// after the "e", one "e" at most, neither first nor last. On success the text is
// rewritten and true returned; otherwise false and the text is left untouched.
// Checks the order of signs, separator and exponent, not that digits surround them:
// "-", "+", "." and "5e+" pass.
bool VerifReel(std::string& s);
// A typed whole number: digits and blanks only; rewritten as its digits (an empty or
// blank text passes and becomes empty).
bool VerifEntier(std::string& s);

// The system's decimal separator: the second character of one tenth written by the C
// library's locale-aware conversion, "," where it writes 0,1 and "." otherwise.
char SeparateurDecimal();

// ---- locale-free conversions -----------------------------------------------------

// Value of a text as VerifReel leaves it: optional blanks, sign, digits, separator,
// digits, "e" with optional sign and digits. Reading stops at the first character that
// does not fit; a text without mantissa digits ("", "-", ".", "-e5") is 0. Correctly
// rounded; beyond the range of double gives +/-infinity, below it 0.
double ValReel(const std::string& s);
// Value of a text as VerifEntier leaves it: optional blanks, sign, digits; stops at the
// first non-digit; no digits gives 0; saturates at the bounds of int64_t.
int64_t ValEntier(const std::string& s);
// Whole number in plain decimal: "-" when negative, no grouping, no padding.
std::string TexteEntier(int64_t n);
// Shortest text that ValReel reads back to the same finite double ("0.1", "1e+300"),
// always with ".": for what is stored. NaN and infinities give "nan", "inf" and "-inf",
// which VerifReel refuses.
std::string TexteReel(double x);
// TexteReel as the user reads it, with the system's separator ("0,1" under a comma
// locale): the plain number text of the fields, the cell editor, messages and the
// clipboard. ValReel reads it back exactly.
std::string TexteReelAffiche(double x);

// ---- number formats --------------------------------------------------------------

// x formatted with a mask:
//   "0" digit always shown, "#" digit shown only when significant,
//   "." place of the decimal separator (written as the system's), "-" minus sign
//   when negative,
//   "+" sign always ("+" or "-"); any other character is copied as it is.
// Decimals are rounded to the digit positions after the point (halves away from
// zero); the integer part is never cut. Without a sign in the mask a negative
// number still gets its "-". A value that rounds to zero carries no minus sign.
// NaN and infinities are written "NaN", "Inf", "-Inf" ("+Inf" under "+").
std::string FormatMasque(double x, const std::string& masque);

// x with the program-wide mask: "-", NbDigitEntier - 2 times "#", "0.",
// NbDigitDeci times "0".
std::string FormatNombre(double x);
// A column format: the width on two digits, then the mask. nbEnt below 5 counts as 5,
// nbDec below 0 as 2; both are bounded at NbDigitMax so the width stays two digits.
// (8, 3) -> "12-######0.000", (5, 0) -> "05-###0".
std::string FormatColonne(int64_t nbEnt, int64_t nbDec);
// x with the mask, padded on the left with blanks to `largeur` characters. A number
// wider than its field is shown whole, never cut.
std::string FormatDroite(double x, int64_t largeur, const std::string& masque);
// x in scientific form with `decimales` digits after the point and a signed exponent
// of two digits at least: (-0.000123, 3) -> "-1.230E-04".
std::string FormatScientifique(double x, int64_t decimales);
// A column reads as zeros though it holds values: every value rounds to zero at its
// format's decimals and one at least is not zero. Such a column is shown in
// scientific form, so that small rotations or strains can be read.
bool ColonneEnScientifique(const cArray& t, int64_t colonne);
// The text of a cell as the grid and the printout show it: the column's format, or
// the scientific form with as many decimals when `scientifique`, right-aligned.
std::string TexteCellule(const cArray& t, int64_t rangee, int64_t colonne, bool scientifique);
// Ticks (1/60 s) as "H h M m S s", e.g. 223500 -> "1 h 2 m 5 s"; a zero part is "0".
std::string FormatDuree(int64_t ticks);
// a == b, or equal once both are multiplied by 1e10 and rounded to whole numbers.
// Never overflows: NaN is unequal to everything, infinities equal only themselves.
bool EgalApprox(double a, double b);
// A key of EgalApprox, for sorting or hashing values instead of comparing every pair:
// EgalApprox(a, b) exactly when both keys are valid and equal. NaN has no valid key.
struct CleApprox {
    int sorte = 0;        // 0 no key (NaN), 1 the rounded product, 2 the value itself
    double valeur = 0.0;  // never NaN, never -0.0
    bool Valide() const { return sorte != 0; }
    bool operator==(const CleApprox& o) const { return sorte == o.sorte && valeur == o.valeur; }
    bool operator!=(const CleApprox& o) const { return !(*this == o); }
    bool operator<(const CleApprox& o) const { return sorte != o.sorte ? sorte < o.sorte : valeur < o.valeur; }
};
CleApprox CleEgalApprox(double a);

// ---- program-wide settings -------------------------------------------------------

// Upper bound of the two digit counts: keeps formats, widths and titles well inside
// the one-byte length of a document text.
constexpr int64_t NbDigitMax = 30;
inline int64_t BorneNbDigit(int64_t n) { return n > NbDigitMax ? NbDigitMax : n; }

// A digit count that bounds itself at NbDigitMax on every assignment, so no writer
// can store a larger one. Reads as an int64_t.
class NbChiffres {
public:
    constexpr NbChiffres() = default;
    NbChiffres& operator=(int64_t n) { v_ = BorneNbDigit(n); return *this; }
    constexpr operator int64_t() const { return v_; }
private:
    int64_t v_ = 0;
};

extern int64_t PrefFenLeft;
extern int64_t PrefFenTop;
extern int64_t PrefFenHauteur;
extern int64_t PrefFenLargeur;
extern int64_t PrefGraphLeft;
extern int64_t PrefGraphTop;
extern int64_t PrefGraphHauteur;
extern int64_t PrefGraphLargeur;
// The units new documents take, kept in the preferences file. A model has its own
// (ElemFin::Unites()): nothing reads these as the units of a document.
extern std::string UniteForce;
extern std::string UniteLongueur;
extern NbChiffres NbDigitEntier;  // length of the integer part, sign included
extern NbChiffres NbDigitDeci;    // decimals
extern int32_t VersionFichier;    // document version written
extern int32_t VersionFichierLu;  // version of the document being read
extern int64_t DernierClic;       // ticks of the last mouse release in a grid

// The twelve settings kept in the preferences file.
struct Reglages {
    int64_t PrefFenLeft = 0, PrefFenTop = 0, PrefFenHauteur = 0, PrefFenLargeur = 0;
    int64_t PrefGraphLeft = 0, PrefGraphTop = 0, PrefGraphHauteur = 0, PrefGraphLargeur = 0;
    std::string UniteForce, UniteLongueur;
    int64_t NbDigitEntier = 0, NbDigitDeci = 0;
};

// 20, 50, 418, 418, 80, 50, 380, 459, "N", "mm", 8, 3.
Reglages ReglagesParDefaut();

// Left and top edges of the main screen's available area.
struct ZoneEcran {
    int64_t gauche = 0, haut = 0;
};

// Corrections of values read from the preferences file: a left edge left of the
// screen area or a top edge above it becomes 0 (only when a zone is given); then a
// position or size of 0 becomes its default, an empty unit name its default,
// NbDigitEntier below 5 becomes 5, NbDigitDeci below 0 becomes 3, and both counts are
// bounded at NbDigitMax.
Reglages CorrigeReglages(Reglages r, const ZoneEcran* zone = nullptr);
// Stores the settings, corrected as above, into the globals.
void AppliqueReglages(const Reglages& lus, const ZoneEcran* zone = nullptr);
// The current globals, for writing the preferences file back.
Reglages ReglagesCourants();

// ---- units and plane geometry ----------------------------------------------------

// The default units (UniteForce, UniteLongueur), which new documents take.
Unites UnitesDefaut();

// Newtons per force unit of u: "N" 1, "Kg" 9.81, "ton" 9810, "lbf" 4.4497405;
// any other name beeps and gives 1.
double FacteurForce(const Unites& u);
// Length units of u per metre: "mm" 1000, "cm" 100, "dm" 10, "m" 1,
// "in" 39.370079, "ft" 1/0.3048006, "yd" 1/0.9144; any other name beeps and gives 1.
double FacteurLongueur(const Unites& u);

// Angle of the vector (x, y) in radians, in (-3.141592654, 3.141592654].
double CalculAngle(double x, double y);
// Turns (x, y) by a about the origin (positive from the x axis toward the y axis).
void RotationPlan(double& x, double& y, double a);
// Cubic through (0, y0) with slope p0 and (L, yL) with slope pL; coef[0..3] receive
// its coefficients, highest power first. A shorter vector is grown to four elements.
void CoefPolynome3(double y0, double p0, double yL, double pL, double L, std::vector<double>& coef);
void CoefPolynome3(double y0, double p0, double yL, double pL, double L, std::array<double, 4>& coef);

// ---- material library ------------------------------------------------------------

// Row 0: the number of materials N in column 0. Rows 1 to N: French name, English
// name, E (MPa), G (MPa), Poisson's ratio, density (t/m3), all as texts.
// Three empty rows until LoadMaterial runs.
using LigneMateriau = std::array<std::string, 6>;
extern std::vector<LigneMateriau> TabMateriaux;

// Name of the material file, opened relative to the current folder.
constexpr const char* FichierMateriaux = "material.csv";

// Reads the material file: one material per line, six fields separated by ";",
// up to the first line whose first field is empty. The four numbers go through
// VerifReel ("0" when refused). Returns the count stored in rows 1 onwards, or 0 when
// the file is missing, unreadable or holds no material (a missing or unreadable file
// leaves the table untouched). Lines end with CR, LF or CRLF; a text that is not UTF-8
// is read as Windows-1252.
int64_t ReadMaterial(const std::string& chemin);
// ReadMaterial, or the sixteen built-in materials when it gives none.
void LoadMaterial(const std::string& chemin);

} // namespace Module1
