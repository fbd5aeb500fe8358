#pragma once
// What the refinement and the error bound ask of the factored stiffness: K·x = b solved
// with the factors the calculation kept, for `nrhs` right-hand sides of n values each
// (n the free equations, equation q at [q-1]), laid one after the other in b and
// overwritten by the solutions. With b null, the work space for `nrhs` right-hand sides
// is taken beforehand, and nothing solved.
#include <cstdint>
#include <functional>

using ResoutFacteurs = std::function<void(double* b, int64_t nrhs)>;
