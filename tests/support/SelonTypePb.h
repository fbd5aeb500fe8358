#pragma once
// A test model whose kind follows its TypePb: the table's row of whatever problem type
// a test gives it, the neutral row for a type with none. Lets a hand-made model (or a
// kind's model set to another type) reach what the windows do per kind.
#include "core/ElemFin.h"
#include "models/TableGenres.h"

template <class Base = ElemFin>
class SelonTypePb : public Base {
public:
    using Base::Base;
    const GenreModele& Genre() const override
    {
        const GenreModele* g = TableGenres::De(this->TypePb);
        return g ? *g : ElemFin::Genre();
    }
};
