/*
 * Holds the one shared set of window openers, created on first use.
 */
#include "ui/main/FenetresLiees.h"

FenetresLiees& Liees()
{
    static FenetresLiees liees;
    return liees;
}
