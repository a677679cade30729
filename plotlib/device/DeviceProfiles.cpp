#include "plotlib/device/DeviceProfiles.h"

#include "platform/registry/FoldedName.h"

#include <string_view>

namespace {

constexpr uint16_t VendorId = ProfileVendorId;

} // namespace

// Product ids 0x0802, 0x0902 and 0x0903 stand for two models each; the last row repeats the id of
// an earlier one, which wins.
const std::array<DeviceProfile, DeviceProfileCount + 1> DeviceProfiles = {{
    {VendorId, 0x0101, "Quillen_KP500_A345F1", "", 0, 1, 0, 0x1},        // Quillen KP500 A3
    {VendorId, 0x0111, "Quillen_KP500_A3_IICF94", "", 1, 1, 0, 0x1},     // Quillen KP500 A3 II
    {VendorId, 0x0102, "Quillen_KP250_A4307D", "", 0, 2, 0, 0x1},        // Quillen KP250 A4
    {VendorId, 0x0103, "Quillen_KP100_A403B1", "", 0, 4, 0, 0x1},        // Quillen KP100 A4
    {VendorId, 0x0113, "Quillen_KP100_A4_II7BA7", "", 1, 4, 0, 0x1},     // Quillen KP100 A4 II
    {VendorId, 0x0104, "Quillen_KE300_A420F4", "", 0, 5, 2, 0x1},        // Quillen KE300 A4
    {VendorId, 0x0114, "Quillen_KE300_A4_II9EAF", "", 1, 5, 2, 0x1},     // Quillen KE300 A4 II
    {VendorId, 0x0105, "Quillen_KE500_A384B5", "", 1, 6, 2, 0x1},        // Quillen KE500 A3
    {VendorId, 0x0100, "Quillen_KP_Series2F2B", "", 0, 0, 0, 0x1},       // Quillen KP Series
    {VendorId, 0x0201, "Ostrel_OP-3_Plot04A8", "", 0, 1, 0, 0x2},        // Ostrel OP-3 Plot
    {VendorId, 0x0211, "Ostrel_OP-3_Plot_II8C74", "", 1, 1, 0, 0x2},     // Ostrel OP-3 Plot II
    {VendorId, 0x0202, "Ostrel_OP-4_PlotB3A9", "", 0, 4, 0, 0x2},        // Ostrel OP-4 Plot
    {VendorId, 0x0212, "Ostrel_OP-4_Plot_IIBC52", "", 1, 4, 0, 0x2},     // Ostrel OP-4 Plot II
    {VendorId, 0x0203, "Ostrel_OE-4_EngraveE3F3", "", 1, 5, 2, 0x2},     // Ostrel OE-4 Engrave
    {VendorId, 0x0301, "Kavern_Marker_3000FEB", "", 0, 1, 0, 0x4},       // Kavern Marker 300
    {VendorId, 0x0311, "Kavern_Marker_300_II6882", "", 1, 1, 0, 0x4},    // Kavern Marker 300 II
    {VendorId, 0x0302, "Kavern_Marker_100CF4A", "", 0, 4, 0, 0x4},       // Kavern Marker 100
    {VendorId, 0x0312, "Kavern_Marker_100_II8A83", "", 1, 4, 0, 0x4},    // Kavern Marker 100 II
    {VendorId, 0x0300, "Kavern_Marker_Pro896B", "", 1, 0, 0, 0x4},       // Kavern Marker Pro
    {VendorId, 0x0401, "Lindmark_LM_Tagger_A50A2", "", 0, 1, 0, 0x8},    // Lindmark LM Tagger A3
    {VendorId, 0x0402, "Lindmark_LM_Tagger_A92E3", "", 0, 2, 0, 0x8},    // Lindmark LM Tagger A4
    {VendorId, 0x0412, "Lindmark_LM_Tagger_A3A6B", "", 1, 2, 0, 0x8},    // Lindmark LM Tagger A4 II
    {VendorId, 0x0403, "Lindmark_LM_Cutter_AFF28", "", 1, 5, 2, 0x8},    // Lindmark LM Cutter A4
    {VendorId, 0x0400, "Lindmark_LM_AutoC60E", "", 0, 0, 0, 0x8},        // Lindmark LM Auto
    {VendorId, 0x0501, "Sarrow_SP_30_A308D1", "SR", 0, 1, 0, 0x10},      // Sarrow SP 30 A3
    {VendorId, 0x0502, "Sarrow_SP_10_A40AE9", "SR", 0, 4, 0, 0x10},      // Sarrow SP 10 A4
    {VendorId, 0x0503, "Sarrow_SE_30_A3C995", "SR", 1, 6, 2, 0x10},      // Sarrow SE 30 A3
    {VendorId, 0x0504, "Sarrow_SP_11_A4F6E8", "", 1, 4, 1, 0x10},        // Sarrow SP 11 A4
    {VendorId, 0x0601, "Dumore_DuoPlot_3B447", "DM", 0, 1, 0, 0x20},     // Dumore DuoPlot 3
    {VendorId, 0x0602, "Dumore_DuoPlot_175C6", "DM", 1, 4, 0, 0x20},     // Dumore DuoPlot 1
    {VendorId, 0x0603, "Dumore_DuoEngrave_3335D", "DM", 1, 6, 2, 0x20},  // Dumore DuoEngrave 3
    {VendorId, 0x0604, "Dumore_DuoPlot_1_Bas9C63", "", 0, 4, 0, 0x20},   // Dumore DuoPlot 1 Basic
    {VendorId, 0x0701, "Tessik_TX_Plotter_A338B9", "TK", 0, 1, 0, 0x40}, // Tessik TX Plotter A3
    {VendorId, 0x0702, "Tessik_TX_Plotter_A4FAF8", "TK", 0, 4, 0, 0x40}, // Tessik TX Plotter A4
    {VendorId, 0x0703, "Tessik_TX_Engraver_AEEAC", "TK", 1, 5, 2, 0x40}, // Tessik TX Engraver A4
    {VendorId, 0x0704, "Tessik_TX_Basic5712", "", 0, 2, 2, 0x40},        // Tessik TX Basic
    {VendorId, 0x0801, "Brannor_BR_300B470", "", 0, 1, 0, 0x80},         // Brannor BR 300
    {VendorId, 0x0811, "Brannor_BR_300_II7781", "", 1, 1, 0, 0x80},      // Brannor BR 300 II
    {VendorId, 0x0802, "Brannor_BR_10074D1", "", 0, 4, 1, 0x80},         // Brannor BR 100
    {VendorId, 0x0802, "Brannor_BR_100_E4484", "", 1, 4, 2, 0x80},       // Brannor BR 100 E
    {VendorId, 0x0803, "Brannor_BR_300_Pen8BFB", "", 0, 1, 0, 0x80},     // Brannor BR 300 Pen
    {VendorId, 0x0901, "Velcot_VC_Line_A3DD1F", "", 0, 1, 0, 0x100},     // Velcot VC Line A3
    {VendorId, 0x0911, "Velcot_VC_Line_A3_II3A9F", "", 1, 1, 0, 0x100},  // Velcot VC Line A3 II
    {VendorId, 0x0902, "Velcot_VC_Line_A41F5E", "", 0, 4, 1, 0x100},     // Velcot VC Line A4
    {VendorId, 0x0902, "Velcot_VC_Line_A4_E9BA1", "", 1, 4, 2, 0x100},   // Velcot VC Line A4 E
    {VendorId, 0x0903, "Velcot_VC_Line_XLAD55", "", 0, 1, 0, 0x100},     // Velcot VC Line XL
    {VendorId, 0x0903, "Velcot_VC_Line_XL_EDE26", "", 1, 4, 2, 0x100},   // Velcot VC Line XL E
    {VendorId, 0x0912, "Velcot_VC_Line_A3DD1F", "", 1, 1, 0, 0x100},     // Velcot VC Line A3
    {0, 0, "", "", 0, 0, 0, 0},
}};

int16_t FindDeviceProfile(const char* hardwareId) {
    if (hardwareId == nullptr) {
        return -1;
    }
    for (std::size_t row = 0; row < DeviceProfileCount; ++row) {
        if (Registry::EqualsFolded(DeviceProfiles[row].HardwareId, hardwareId)) {
            return static_cast<int16_t>(row);
        }
    }
    return -1;
}
