#pragma once
// The pictures of the output dialogs, drawn in the current style.

#include <QIcon>

#include <cstdint>

namespace OutputDialogImages {

// The device tree's image list, 16 x 16: 1 an open folder, 2 a device, 3 a ticked and 4 an empty
// check box; any other number gives no picture.
QIcon DeviceTreeImage(int32_t image);

} // namespace OutputDialogImages
