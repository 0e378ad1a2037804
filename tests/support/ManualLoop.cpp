#include "support/ManualLoop.h"
