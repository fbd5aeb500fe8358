// Every model kind at about 128,000 equations, computed end to end once per iteration
// (checks on, numbering, assembly, solution, displacement, stress and reaction tables),
// with the peak memory of the case; a rectangle meshed whole and computed, its nodes
// numbered perimeter first as the mesher gives them; and a clamped plate calculated,
// then its document written. The check of the solution against its system, part of
// the calculation, is timed alone on the same models too, and so are the refinement
// and error estimate that follow it, and one residual of that refinement: its first,
// which works out the elements' kernels and keeps them, and a later one; and the
// calculation with and without them in turn, for the share of it they take; and the
// calculation beside the library's own ordering, factorization and solve of its system,
// the floor it cannot go below. The strips of triangles, rings and plates come regular
// and uneven too (on a regular one most elements share a kernel).
#include "common/Module1.h"
#include "core/DeformationsElements.h"
#include "core/ElemFin.h"
#include "core/Residu.h"
#include "core/ResiduEtendu.h"
#include "core/SolveurCreux.h"
#include "core/SystemeCreux.h"
#include "common/cArray.h"
#include "common/matrice.h"
#include "models/Barre2D.h"
#include "models/Barre3D.h"
#include "models/ContPlane.h"
#include "models/DefPlane.h"
#include "models/FlexPlaque.h"
#include "models/Poutre2D.h"
#include "models/Poutre3D.h"
#include "models/SolideRevolution.h"

#include <benchmark/benchmark.h>

#include "CalculComplet.h"
#include "MemoireCas.h"
#include "ModelesTypes.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace modeles;

void Echelle(benchmark::State& state, std::unique_ptr<ElemFin> (*fabrique)())
{
    UnitesBanc();
    const PicMemoire pic;
    auto m = fabrique();
    CalculComplet(state, *m, 1);
    state.counters["pic_memoire_Mo"] = PicMemoire::Mo();
}

// The check alone: the copy of the assembled system, then the residual and the
// balance of its solution; the assembly and the solution in between are not timed.
// With `affine`, the refinement and the error estimate that follow the check instead,
// alone, with the element values of the solution kept that it works out beside its
// last solve (valeurs_ms: those values alone).
void ResiduSeul(benchmark::State& state, std::unique_ptr<ElemFin> (*fabrique)(), bool affine = false)
{
    UnitesBanc();
    auto m = fabrique();
    m->PrefVerifData = 1;
    Residu r;
    double valeurs = 0.0;  // ms
    // What the refinement's and the bound's solves take of it (ms): the factors' solves,
    // which no work beside them shortens.
    double solves = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!m->DimMatCalcul()) {
            state.SkipWithError("not sized");
            break;
        }
        m->ConstIVK();
        m->ConstRaid();
        m->ConstForce();
        SolveurCreux solveur;
        if (!solveur.Factorise(*m->Systeme())) {
            state.SkipWithError("not solved");
            break;
        }
        std::vector<double> x = m->Systeme()->Charges();
        solveur.Resout(x.data(), 1);
        for (int64_t q = 1; q <= m->cUNO->NbLignes; ++q) m->cUNO->Pose(q, 1, x[size_t(q - 1)]);
        if (affine) {
            m->bCalcul = true;
            state.ResumeTiming();
            std::string defaut;
            const ResoutFacteurs resout = solveur.Resolveur();
            const ResoutFacteurs chronometre = [&](double* b, int64_t k) {
                const auto t0 = std::chrono::steady_clock::now();
                resout(b, k);
                if (b) solves += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
            };
            if (!r.Affine(*m, chronometre, [&] { defaut = m->DefautResultats(); }).empty() || !defaut.empty()) {
                state.SkipWithError("refused");
                break;
            }
            // The element values alone, which the calculation works out once whether
            // it refines or not: the refinement's own cost is the time above less this.
            state.PauseTiming();
            const auto t0 = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(m->DefautResultats());
            valeurs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
            state.ResumeTiming();
            continue;
        }
        state.ResumeTiming();
        benchmark::DoNotOptimize(r.Verifie(*m));
    }
    if (affine) {
        state.counters["valeurs_ms"] = state.iterations() > 0 ? valeurs / double(state.iterations()) : 0.0;
        state.counters["solves_ms"] = state.iterations() > 0 ? solves / double(state.iterations()) : 0.0;
        state.counters["corrections"] = r.corrections;
        state.counters["borne"] = r.borne;
        state.counters["solves_borne"] = r.solvesBorne;
    }
    state.counters["residu"] = r.relatif;
    state.counters["desequilibre"] = r.desequilibre;
}

// The share of the whole calculation that the refinement and its bound take: the
// calculation without them, then with them, in turn, the quicker of each kept, so that
// both meet the machine in the same state. Without them the solution is still checked,
// from one residual of the model as typed, which the share then leaves out.
void PartAffinage(benchmark::State& state, std::unique_ptr<ElemFin> (*fabrique)())
{
    UnitesBanc();
    auto m = fabrique();
    m->PrefVerifData = 1;
    double avec = std::numeric_limits<double>::infinity(), sans = avec;
    for (auto _ : state) {
        for (const bool affine : {false, true}) {
            Residu::SansAffinageEssai = !affine;
            const auto t0 = std::chrono::steady_clock::now();
            m->CalculSysteme();
            const double t = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
            Residu::SansAffinageEssai = false;
            // Unrefined, a long strip's values may be refused as not right: its time
            // is still that of the calculation without the refinement.
            if (affine && !m->bCalcul) {
                state.SkipWithError("calculation failed");
                return;
            }
            double& meilleur = affine ? avec : sans;
            meilleur = std::min(meilleur, t);
        }
    }
    state.counters["avec_ms"] = avec;
    state.counters["sans_ms"] = sans;
    state.counters["part_pct"] = 100.0 * (avec - sans) / avec;
}

// About 128,000 equations each.
std::unique_ptr<ElemFin> TreillisPlan() { return Treillis<Barre2D>(1000, 64, 1); }
std::unique_ptr<ElemFin> TreillisEspace() { return Treillis<Barre3D>(667, 8, 8); }
std::unique_ptr<ElemFin> Portique2D() { return PortiquePlan(4, 1040); }
std::unique_ptr<ElemFin> Portique3D() { return Tour(533); }
std::unique_ptr<ElemFin> ContraintesPlanes() { return Bande<ContPlane>(999, 63); }
std::unique_ptr<ElemFin> DeformationsPlanes() { return Bande<DefPlane>(999, 63); }
std::unique_ptr<ElemFin> Plaque() { return Bande<FlexPlaque>(666, 63); }
std::unique_ptr<ElemFin> Revolution() { return Bande<SolideRevolution>(999, 63, 100); }

// The same strips with their grid lines moved apart unevenly, so that no two elements
// share a kernel.
std::unique_ptr<ElemFin> Decale(std::unique_ptr<ElemFin> m, int64_t ny)
{
    Irregulier(*m, ny);
    return m;
}
std::unique_ptr<ElemFin> ContraintesDecalees() { return Decale(Bande<ContPlane>(999, 63), 63); }
std::unique_ptr<ElemFin> DeformationsDecalees() { return Decale(Bande<DefPlane>(999, 63), 63); }
std::unique_ptr<ElemFin> PlaqueDecalee() { return Decale(Bande<FlexPlaque>(666, 63), 63); }
std::unique_ptr<ElemFin> RevolutionDecalee() { return Decale(Bande<SolideRevolution>(999, 63, 100), 63); }

// The CPU time of every thread of the process in ms, which the machine's load changes
// less than the time a step on the calculation's threads takes.
double CpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// One residual of the model as typed, from its elements in extended precision, for a
// displacement of 1e-3 everywhere: what each step of the refinement after its first
// works out (the products of the kernels the first one kept), or with `premier` what
// its first one does (every element's kernel worked out, and kept, and its products).
void ResiduEtenduSeul(benchmark::State& state, std::unique_ptr<ElemFin> (*fabrique)(), bool premier = false)
{
    UnitesBanc();
    auto m = fabrique();
    m->PrefVerifData = 1;
    if (!m->DimMatCalcul()) {
        state.SkipWithError("not sized");
        return;
    }
    m->ConstIVK();
    m->ConstRaid();
    m->ConstForce();
    ResiduEtendu e;
    e.Prepare(*m);
    const size_t n = size_t(e.Equations());
    std::vector<long double> u(n, 1e-3L), r(n);
    std::vector<double> t(n);
    if (!premier) e.Calcule(*m, u.data(), nullptr, r.data(), t.data());
    double fils = 0.0;
    for (auto _ : state) {
        if (premier) {
            state.PauseTiming();
            e.Prepare(*m);
            state.ResumeTiming();
        }
        const double t0 = CpuMs();
        e.Calcule(*m, u.data(), nullptr, r.data(), t.data());
        fils += CpuMs() - t0;
        benchmark::DoNotOptimize(r.data());
    }
    state.counters["cpu_fils_ms"] = state.iterations() > 0 ? fils / double(state.iterations()) : 0.0;
    state.counters["etendu"] = e.Etendu();
    // The preparation alone, then what one residual keeps: the elements whose kernels
    // it keeps and the memory they take.
    const auto t0 = std::chrono::steady_clock::now();
    e.Prepare(*m);
    state.counters["prepare_ms"] =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    e.Calcule(*m, u.data(), nullptr, r.data(), t.data());
    state.counters["gardes"] = double(e.Gardes());
    state.counters["gardes_Mo"] = double(e.OctetsGardes()) / 1e6;
}

// The refinement's measure of how much a correction changes each element's deformation,
// on a solution and a correction that vary from node to node, as it takes it after its
// first (the largest deformation known from the call before).
void MesureSeule(benchmark::State& state, std::unique_ptr<ElemFin> (*fabrique)())
{
    UnitesBanc();
    auto m = fabrique();
    m->PrefVerifData = 1;
    if (!m->DimMatCalcul()) {
        state.SkipWithError("not sized");
        return;
    }
    m->ConstIVK();
    DeformationsElements d;
    d.Prepare(*m);
    const size_t n = size_t(m->cUNO->NbLignes);
    std::vector<long double> u(n), bas(n);
    std::vector<double> delta(n);
    for (size_t q = 0; q < n; ++q) {
        u[q] = 1e-3L * (1.0L + 1e-3L * (q % 97));
        bas[q] = 1e-22L * (q % 13);
        delta[q] = 1e-12 * double(q % 31);
    }
    const long double plusGrande = d.PlusGrande(u.data(), bas.data());
    double fils = 0.0;
    for (auto _ : state) {
        const double t0 = CpuMs();
        benchmark::DoNotOptimize(d.Mesure(u.data(), bas.data(), delta.data(), plusGrande));
        fils += CpuMs() - t0;
    }
    state.counters["cpu_fils_ms"] = state.iterations() > 0 ? fils / double(state.iterations()) : 0.0;
}
void BM_Mesure_TreillisPlan(benchmark::State& s) { MesureSeule(s, TreillisPlan); }
void BM_Mesure_TreillisEspace(benchmark::State& s) { MesureSeule(s, TreillisEspace); }
void BM_Mesure_PortiquePlan(benchmark::State& s) { MesureSeule(s, Portique2D); }
void BM_Mesure_PortiqueEspace(benchmark::State& s) { MesureSeule(s, Portique3D); }
void BM_Mesure_ContraintesPlanes(benchmark::State& s) { MesureSeule(s, ContraintesPlanes); }
void BM_Mesure_Plaque(benchmark::State& s) { MesureSeule(s, Plaque); }

// The squares of about 128,000 equations, and the plate at the mesher's limit (99,856
// nodes, 298,620 equations): a fill-reducing order, not a band, sets their cost.
std::unique_ptr<ElemFin> PlaqueCarree() { return Bande<FlexPlaque>(206, 206); }
std::unique_ptr<ElemFin> ContraintesCarrees() { return Bande<ContPlane>(252, 252); }
std::unique_ptr<ElemFin> PlaqueLimite() { return Bande<FlexPlaque>(315, 315); }

void BM_Echelle_PlaqueCarree(benchmark::State& s) { Echelle(s, PlaqueCarree); }
void BM_Echelle_ContraintesCarrees(benchmark::State& s) { Echelle(s, ContraintesCarrees); }
void BM_Echelle_PlaqueLimite(benchmark::State& s) { Echelle(s, PlaqueLimite); }
void BM_Echelle_TreillisPlan(benchmark::State& s) { Echelle(s, TreillisPlan); }
void BM_Echelle_TreillisEspace(benchmark::State& s) { Echelle(s, TreillisEspace); }
void BM_Echelle_PortiquePlan(benchmark::State& s) { Echelle(s, Portique2D); }
void BM_Echelle_PortiqueEspace(benchmark::State& s) { Echelle(s, Portique3D); }
void BM_Echelle_ContraintesPlanes(benchmark::State& s) { Echelle(s, ContraintesPlanes); }
void BM_Echelle_DeformationsPlanes(benchmark::State& s) { Echelle(s, DeformationsPlanes); }
void BM_Echelle_Plaque(benchmark::State& s) { Echelle(s, Plaque); }
void BM_Echelle_Revolution(benchmark::State& s) { Echelle(s, Revolution); }
void BM_Residu_TreillisPlan(benchmark::State& s) { ResiduSeul(s, TreillisPlan); }
void BM_Residu_TreillisEspace(benchmark::State& s) { ResiduSeul(s, TreillisEspace); }
void BM_Residu_PortiquePlan(benchmark::State& s) { ResiduSeul(s, Portique2D); }
void BM_Residu_PortiqueEspace(benchmark::State& s) { ResiduSeul(s, Portique3D); }
void BM_Residu_ContraintesPlanes(benchmark::State& s) { ResiduSeul(s, ContraintesPlanes); }
void BM_Residu_DeformationsPlanes(benchmark::State& s) { ResiduSeul(s, DeformationsPlanes); }
void BM_Residu_Plaque(benchmark::State& s) { ResiduSeul(s, Plaque); }
void BM_Residu_Revolution(benchmark::State& s) { ResiduSeul(s, Revolution); }
void BM_ResiduEtendu_TreillisPlan(benchmark::State& s) { ResiduEtenduSeul(s, TreillisPlan); }
void BM_ResiduEtendu_TreillisEspace(benchmark::State& s) { ResiduEtenduSeul(s, TreillisEspace); }
void BM_ResiduEtendu_PortiquePlan(benchmark::State& s) { ResiduEtenduSeul(s, Portique2D); }
void BM_ResiduEtendu_PortiqueEspace(benchmark::State& s) { ResiduEtenduSeul(s, Portique3D); }
void BM_ResiduEtendu_ContraintesPlanes(benchmark::State& s) { ResiduEtenduSeul(s, ContraintesPlanes); }
void BM_ResiduEtendu_DeformationsPlanes(benchmark::State& s) { ResiduEtenduSeul(s, DeformationsPlanes); }
void BM_ResiduEtendu_Plaque(benchmark::State& s) { ResiduEtenduSeul(s, Plaque); }
void BM_ResiduEtendu_Revolution(benchmark::State& s) { ResiduEtenduSeul(s, Revolution); }
void BM_ResiduEtenduPremier_TreillisPlan(benchmark::State& s) { ResiduEtenduSeul(s, TreillisPlan, true); }
void BM_ResiduEtenduPremier_TreillisEspace(benchmark::State& s) { ResiduEtenduSeul(s, TreillisEspace, true); }
void BM_ResiduEtenduPremier_PortiquePlan(benchmark::State& s) { ResiduEtenduSeul(s, Portique2D, true); }
void BM_ResiduEtenduPremier_PortiqueEspace(benchmark::State& s) { ResiduEtenduSeul(s, Portique3D, true); }
void BM_ResiduEtenduPremier_ContraintesPlanes(benchmark::State& s) { ResiduEtenduSeul(s, ContraintesPlanes, true); }
void BM_ResiduEtenduPremier_DeformationsPlanes(benchmark::State& s) { ResiduEtenduSeul(s, DeformationsPlanes, true); }
void BM_ResiduEtenduPremier_Plaque(benchmark::State& s) { ResiduEtenduSeul(s, Plaque, true); }
void BM_ResiduEtenduPremier_Revolution(benchmark::State& s) { ResiduEtenduSeul(s, Revolution, true); }
void BM_ResiduEtendu_PlaqueDecalee(benchmark::State& s) { ResiduEtenduSeul(s, PlaqueDecalee); }
void BM_ResiduEtendu_RevolutionDecalee(benchmark::State& s) { ResiduEtenduSeul(s, RevolutionDecalee); }
void BM_ResiduEtenduPremier_PlaqueDecalee(benchmark::State& s) { ResiduEtenduSeul(s, PlaqueDecalee, true); }
void BM_ResiduEtenduPremier_RevolutionDecalee(benchmark::State& s) { ResiduEtenduSeul(s, RevolutionDecalee, true); }
void BM_Affine_TreillisPlan(benchmark::State& s) { ResiduSeul(s, TreillisPlan, true); }
void BM_Affine_TreillisEspace(benchmark::State& s) { ResiduSeul(s, TreillisEspace, true); }
void BM_Affine_PortiquePlan(benchmark::State& s) { ResiduSeul(s, Portique2D, true); }
void BM_Affine_PortiqueEspace(benchmark::State& s) { ResiduSeul(s, Portique3D, true); }
void BM_Affine_ContraintesPlanes(benchmark::State& s) { ResiduSeul(s, ContraintesPlanes, true); }
void BM_Affine_DeformationsPlanes(benchmark::State& s) { ResiduSeul(s, DeformationsPlanes, true); }
void BM_Affine_Plaque(benchmark::State& s) { ResiduSeul(s, Plaque, true); }
void BM_Affine_Revolution(benchmark::State& s) { ResiduSeul(s, Revolution, true); }
void BM_PartAffinage_TreillisPlan(benchmark::State& s) { PartAffinage(s, TreillisPlan); }
void BM_PartAffinage_TreillisEspace(benchmark::State& s) { PartAffinage(s, TreillisEspace); }
void BM_PartAffinage_PortiquePlan(benchmark::State& s) { PartAffinage(s, Portique2D); }
void BM_PartAffinage_PortiqueEspace(benchmark::State& s) { PartAffinage(s, Portique3D); }
void BM_PartAffinage_ContraintesPlanes(benchmark::State& s) { PartAffinage(s, ContraintesPlanes); }
void BM_PartAffinage_DeformationsPlanes(benchmark::State& s) { PartAffinage(s, DeformationsPlanes); }
void BM_PartAffinage_Plaque(benchmark::State& s) { PartAffinage(s, Plaque); }
void BM_PartAffinage_Revolution(benchmark::State& s) { PartAffinage(s, Revolution); }
void BM_PartAffinage_ContraintesDecalees(benchmark::State& s) { PartAffinage(s, ContraintesDecalees); }
void BM_PartAffinage_DeformationsDecalees(benchmark::State& s) { PartAffinage(s, DeformationsDecalees); }
void BM_PartAffinage_PlaqueDecalee(benchmark::State& s) { PartAffinage(s, PlaqueDecalee); }
void BM_PartAffinage_RevolutionDecalee(benchmark::State& s) { PartAffinage(s, RevolutionDecalee); }
void BM_Echelle_ContraintesDecalees(benchmark::State& s) { Echelle(s, ContraintesDecalees); }
void BM_Echelle_DeformationsDecalees(benchmark::State& s) { Echelle(s, DeformationsDecalees); }
void BM_Echelle_PlaqueDecalee(benchmark::State& s) { Echelle(s, PlaqueDecalee); }
void BM_Echelle_RevolutionDecalee(benchmark::State& s) { Echelle(s, RevolutionDecalee); }
void BM_Affine_ContraintesDecalees(benchmark::State& s) { ResiduSeul(s, ContraintesDecalees, true); }
void BM_Affine_DeformationsDecalees(benchmark::State& s) { ResiduSeul(s, DeformationsDecalees, true); }
void BM_Affine_PlaqueDecalee(benchmark::State& s) { ResiduSeul(s, PlaqueDecalee, true); }
void BM_Affine_RevolutionDecalee(benchmark::State& s) { ResiduSeul(s, RevolutionDecalee, true); }

// The whole calculation beside the library's floor: the ordering, analysis,
// factorization and solve of the same assembled system (the same node ordering, its
// blocks from the same allocator), in turn, the quicker of each kept; `rapport` is the
// calculation's time over the floor's.
void Plancher(benchmark::State& state, std::unique_ptr<ElemFin> (*fabrique)())
{
    UnitesBanc();
    auto m = fabrique();
    m->PrefVerifData = 1;
    double calcul = std::numeric_limits<double>::infinity(), plancher = calcul;
    auto ms = [](std::chrono::steady_clock::time_point t0) {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    };
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        m->CalculSysteme();
        m->Deplacements();
        m->Contraintes();
        m->Reactions();
        calcul = std::min(calcul, ms(t0));
        if (!m->bCalcul || !m->DimMatCalcul()) {
            state.SkipWithError("calculation failed");
            return;
        }
        m->ConstIVK();
        m->ConstRaid();
        m->ConstForce();
        std::vector<double> x = m->Systeme()->Charges();
        t0 = std::chrono::steady_clock::now();
        {
            SolveurCreux solveur;
            if (!solveur.Factorise(*m->Systeme()) || !solveur.Resout(x.data(), 1)) {
                state.SkipWithError("not solved");
                return;
            }
        }
        plancher = std::min(plancher, ms(t0));
        benchmark::DoNotOptimize(x.data());
    }
    state.counters["calcul_ms"] = calcul;
    state.counters["plancher_ms"] = plancher;
    state.counters["rapport"] = calcul / plancher;
}
void BM_Plancher_PlaqueCarree(benchmark::State& s) { Plancher(s, PlaqueCarree); }
void BM_Plancher_TreillisEspace(benchmark::State& s) { Plancher(s, TreillisEspace); }

// A 100 x 50 rectangle meshed at size 1 (about 10,000 triangles and 20,000 equations),
// its left side clamped: the mesher numbers the perimeter first.
void BM_RectangleMaille(benchmark::State& state)
{
    UnitesBanc();
    auto m = std::make_unique<ContPlane>();
    m->iElemFin();
    m->cCORP->iArray(5, 2);
    const double p[5][2] = {{0, 0}, {100, 0}, {100, 50}, {0, 50}, {0, 0}};
    for (int64_t i = 0; i < 5; ++i) Ligne(*m->cCORP, i + 1, {p[i][0], p[i][1]});
    m->TailleMaille = 1;
    m->Maillage();
    std::vector<int64_t> gauche, droite;
    for (int64_t n = 1; n <= m->NNTu; ++n) {
        if (m->cCORGu->Get(n, 1) == 0) gauche.push_back(n);
        if (m->cCORGu->Get(n, 1) == 100) droite.push_back(n);
    }
    m->NREACu = int64_t(gauche.size());
    m->cREACu->iArray(m->NREACu, 3);
    for (size_t k = 0; k < gauche.size(); ++k) Ligne(*m->cREACu, int64_t(k) + 1, {double(gauche[k]), 1, 1});
    m->NFEXTu = int64_t(droite.size());
    m->cFEXTu->iArray(m->NFEXTu, 3);
    for (size_t k = 0; k < droite.size(); ++k) Ligne(*m->cFEXTu, int64_t(k) + 1, {double(droite[k]), 0, -100});
    CalculComplet(state, *m, 1);
    state.counters["triangles"] = double(m->NELTu);
}

// A 100 x 100 plate of rectangles clamped on its four sides (30,603 dofs, 1,200 of
// them blocked): calculated, then its document written.
std::unique_ptr<ElemFin> PlaqueEncastree()
{
    auto m = Bande<FlexPlaque>(100, 100);
    auto noeud = [](int64_t i, int64_t j) { return i * 101 + j + 1; };
    std::vector<int64_t> bord;
    for (int64_t i = 0; i <= 100; ++i)
        for (int64_t j = 0; j <= 100; ++j)
            if (i == 0 || j == 0 || i == 100 || j == 100) bord.push_back(noeud(i, j));
    m->NREACu = int64_t(bord.size());
    m->cREACu->iArray(m->NREACu, 4);
    for (size_t k = 0; k < bord.size(); ++k) Ligne(*m->cREACu, int64_t(k) + 1, {double(bord[k]), 1, 1, 1});
    return m;
}

void BM_PlaqueEncastree(benchmark::State& state)
{
    UnitesBanc();
    auto m = PlaqueEncastree();
    CalculComplet(state, *m, 1);
}

void BM_PlaqueEncastreeDocument(benchmark::State& state)
{
    UnitesBanc();
    auto m = PlaqueEncastree();
    m->PrefVerifData = 1;
    m->CalculSysteme();
    if (!m->bCalcul) {
        state.SkipWithError("calculation failed");
        return;
    }
    const std::string chemin = (std::filesystem::temp_directory_path() / "kv_bench_plaque.dat").string();
    for (auto _ : state)
        if (!m->Enregistre(chemin)) state.SkipWithError("not saved");
    std::error_code ec;
    state.counters["document_Mo"] = double(std::filesystem::file_size(chemin, ec)) / 1e6;
    std::filesystem::remove(chemin, ec);
}

}  // namespace

#define KV_ECHELLE(nom) BENCHMARK(nom)->Unit(benchmark::kMillisecond)->Iterations(2)
#define KV_PART(nom) BENCHMARK(nom)->Unit(benchmark::kMillisecond)->Iterations(6)
#define KV_RESIDU(nom) BENCHMARK(nom)->Unit(benchmark::kMillisecond)->Iterations(5)
KV_RESIDU(BM_ResiduEtendu_TreillisPlan);
KV_RESIDU(BM_ResiduEtendu_TreillisEspace);
KV_RESIDU(BM_ResiduEtendu_PortiquePlan);
KV_RESIDU(BM_ResiduEtendu_PortiqueEspace);
KV_RESIDU(BM_ResiduEtendu_ContraintesPlanes);
KV_RESIDU(BM_ResiduEtendu_DeformationsPlanes);
KV_RESIDU(BM_ResiduEtendu_Plaque);
KV_RESIDU(BM_ResiduEtendu_Revolution);
KV_RESIDU(BM_ResiduEtenduPremier_TreillisPlan);
KV_RESIDU(BM_ResiduEtenduPremier_TreillisEspace);
KV_RESIDU(BM_ResiduEtenduPremier_PortiquePlan);
KV_RESIDU(BM_ResiduEtenduPremier_PortiqueEspace);
KV_RESIDU(BM_ResiduEtenduPremier_ContraintesPlanes);
KV_RESIDU(BM_ResiduEtenduPremier_DeformationsPlanes);
KV_RESIDU(BM_ResiduEtenduPremier_Plaque);
KV_RESIDU(BM_ResiduEtenduPremier_Revolution);
KV_RESIDU(BM_ResiduEtendu_PlaqueDecalee);
KV_RESIDU(BM_ResiduEtendu_RevolutionDecalee);
KV_RESIDU(BM_ResiduEtenduPremier_PlaqueDecalee);
KV_RESIDU(BM_ResiduEtenduPremier_RevolutionDecalee);
KV_RESIDU(BM_Mesure_TreillisPlan);
KV_RESIDU(BM_Mesure_TreillisEspace);
KV_RESIDU(BM_Mesure_PortiquePlan);
KV_RESIDU(BM_Mesure_PortiqueEspace);
KV_RESIDU(BM_Mesure_ContraintesPlanes);
KV_RESIDU(BM_Mesure_Plaque);
KV_ECHELLE(BM_Echelle_PlaqueCarree);
BENCHMARK(BM_Plancher_PlaqueCarree)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Plancher_TreillisEspace)->Unit(benchmark::kMillisecond)->Iterations(3);
KV_ECHELLE(BM_Echelle_ContraintesCarrees);
KV_ECHELLE(BM_Echelle_PlaqueLimite);
KV_ECHELLE(BM_Echelle_TreillisPlan);
KV_ECHELLE(BM_Echelle_TreillisEspace);
KV_ECHELLE(BM_Echelle_PortiquePlan);
KV_ECHELLE(BM_Echelle_PortiqueEspace);
KV_ECHELLE(BM_Echelle_ContraintesPlanes);
KV_ECHELLE(BM_Echelle_DeformationsPlanes);
KV_ECHELLE(BM_Echelle_Plaque);
KV_ECHELLE(BM_Echelle_Revolution);
KV_ECHELLE(BM_Residu_TreillisPlan);
KV_ECHELLE(BM_Residu_TreillisEspace);
KV_ECHELLE(BM_Residu_PortiquePlan);
KV_ECHELLE(BM_Residu_PortiqueEspace);
KV_ECHELLE(BM_Residu_ContraintesPlanes);
KV_ECHELLE(BM_Residu_DeformationsPlanes);
KV_ECHELLE(BM_Residu_Plaque);
KV_ECHELLE(BM_Residu_Revolution);
KV_ECHELLE(BM_Affine_TreillisPlan);
KV_ECHELLE(BM_Affine_TreillisEspace);
KV_ECHELLE(BM_Affine_PortiquePlan);
KV_ECHELLE(BM_Affine_PortiqueEspace);
KV_ECHELLE(BM_Affine_ContraintesPlanes);
KV_ECHELLE(BM_Affine_DeformationsPlanes);
KV_ECHELLE(BM_Affine_Plaque);
KV_ECHELLE(BM_Affine_Revolution);
KV_ECHELLE(BM_Echelle_ContraintesDecalees);
KV_ECHELLE(BM_Echelle_DeformationsDecalees);
KV_ECHELLE(BM_Echelle_PlaqueDecalee);
KV_ECHELLE(BM_Echelle_RevolutionDecalee);
KV_ECHELLE(BM_Affine_ContraintesDecalees);
KV_ECHELLE(BM_Affine_DeformationsDecalees);
KV_ECHELLE(BM_Affine_PlaqueDecalee);
KV_ECHELLE(BM_Affine_RevolutionDecalee);
KV_PART(BM_PartAffinage_TreillisPlan);
KV_PART(BM_PartAffinage_TreillisEspace);
KV_PART(BM_PartAffinage_PortiquePlan);
KV_PART(BM_PartAffinage_PortiqueEspace);
KV_PART(BM_PartAffinage_ContraintesPlanes);
KV_PART(BM_PartAffinage_DeformationsPlanes);
KV_PART(BM_PartAffinage_Plaque);
KV_PART(BM_PartAffinage_Revolution);
KV_PART(BM_PartAffinage_ContraintesDecalees);
KV_PART(BM_PartAffinage_DeformationsDecalees);
KV_PART(BM_PartAffinage_PlaqueDecalee);
KV_PART(BM_PartAffinage_RevolutionDecalee);
KV_ECHELLE(BM_RectangleMaille);
KV_ECHELLE(BM_PlaqueEncastree);
KV_ECHELLE(BM_PlaqueEncastreeDocument);
