#include "TavikApp.h"
