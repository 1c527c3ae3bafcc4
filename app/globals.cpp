// The program-wide objects, in one place so that they are constructed in this
// order and destroyed in the reverse order.
#include "app/startup.h"

String g_paths[kPathSlots];
String g_appTitle;
SortedStringList g_level4Words;
SortedStringList g_level6Words;
InstanceHandle g_instance = nullptr;
