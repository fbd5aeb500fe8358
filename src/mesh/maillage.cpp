#include "mesh/maillage.h"

void maillage::Constructor() {}
int64_t maillage::doMaillage() { return 1; }
