#include "app/OMainWindow.h"
