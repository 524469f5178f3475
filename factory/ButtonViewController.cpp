#include "factory/ButtonViewController.h"
