#include "town/ProductInforMaketResearchResult.h"
