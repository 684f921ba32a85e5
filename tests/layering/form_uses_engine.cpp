// Compiled as a form would be; it must fail, as forms reach the data only through platform/data.
#include "platform/paradox/Table.h"
#include "viewer/U_DM_BL.h"
