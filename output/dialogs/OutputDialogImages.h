#pragma once
// The pictures and colours of the output dialogs: the device tree's images, drawn in the current
// style, and the pens' colours of the catalogue.

#include <QColor>
#include <QIcon>

#include <cstddef>
#include <cstdint>

namespace OutputDialogImages {

// The device tree's image list, 16 x 16: 1 an open folder, 2 a device, 3 a ticked and 4 an empty
// check box; any other number gives no picture.
QIcon DeviceTreeImage(int32_t image);

// The colour of the pen at the index of the catalogue's pen colours ("r;g;b" or a colour name);
// black for an index beyond the list or a text that names no colour.
QColor PenColor(std::size_t index);

} // namespace OutputDialogImages
