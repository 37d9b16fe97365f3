#include "vstgui/CMenuItem.h"
