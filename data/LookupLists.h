#pragma once
// The lookup lists loaded once at start-up from the data files and only read afterwards.

#include <string>
#include <vector>

// The device types in use, in their sort order.
extern std::vector<std::string> DeviceTypeList;
