#include "data/LookupLists.h"

std::vector<std::string> DeviceTypeList;
