#include "core/ElemFin.h"

ElemFin::ElemFin() = default;
ElemFin::~ElemFin() = default;

void ElemFin::iElemFin() {}
void ElemFin::Deplacements() {}
void ElemFin::Contraintes() {}
void ElemFin::Reactions() {}
bool ElemFin::DimMatCalcul() { return false; }
bool ElemFin::VerifNoeud() { return true; }
bool ElemFin::VerifElem() { return true; }
bool ElemFin::VerifFext() { return true; }
bool ElemFin::Verifreac() { return true; }
bool ElemFin::VerifCarac() { return true; }
int64_t ElemFin::CalculSysteme() { return 0; }
bool ElemFin::VerifData() { return true; }
void ElemFin::ConstIVK() {}
void ElemFin::ConstRaid() {}
void ElemFin::ConstForce() {}
bool ElemFin::VerifDDL() { return true; }
void ElemFin::CalculKe(int64_t) {}
void ElemFin::Assemble(int64_t) {}
void ElemFin::AjoutCoef(int64_t, int64_t, double) {}
bool ElemFin::PutTo(FluxBinaire&) { return false; }
bool ElemFin::GetFrom0(FluxBinaire&) { return false; }
void ElemFin::ScanMinMax() {}
double ElemFin::FindDeplacement(int64_t, int64_t) { return 0.0; }
void ElemFin::ContElem(int64_t, std::array<double, 21>&) {}
double ElemFin::VonMises(double, double, double, double, double, double) { return 0.0; }
bool ElemFin::GetFrom(FluxBinaire&) { return false; }
void ElemFin::InitEntete() {}
void ElemFin::iElemFin0() {}
void ElemFin::ConstDonnees() {}
void ElemFin::addPoids(int64_t, double) {}
double ElemFin::FindDeplacementU(int64_t n, int64_t d) { return FindDeplacement(n, d); }
bool ElemFin::VerifFrep() { return true; }
int64_t ElemFin::FindElement(int64_t) { return 0; }
void ElemFin::DpltElem(int64_t, std::array<double, 21>&) {}
void ElemFin::EffortElem(int64_t, std::array<double, 21>&) {}
void ElemFin::DpltElemU(int64_t e, std::array<double, 21>& v) { DpltElem(e, v); }
void ElemFin::EffortElemU(int64_t e, std::array<double, 21>& v) { EffortElem(e, v); }
void ElemFin::ContElemX(int64_t, std::array<double, 21>&, double) {}
double ElemFin::FindFext(int64_t, int64_t) { return 0.0; }
int64_t ElemFin::Maillage() { return 1; }
double ElemFin::ContrainteMax() { return 0.0; }
void ElemFin::ContElemU(int64_t, std::array<double, 21>&) {}

int64_t ElemFin::NbBlocages() const { return 0; }
bool ElemFin::DimSysteme() { return false; }
bool ElemFin::LectureDocument(FluxBinaire&) { return false; }
bool ElemFin::Enregistre(const std::string&) { return false; }
bool ElemFin::Ouvre(const std::string&) { return false; }
int64_t ElemFin::LitTypePb(const std::string&) { return 0; }
