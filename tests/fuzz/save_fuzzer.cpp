// libFuzzer target for the save file reader. Any input must either fail cleanly or decode to a
// record that encodes and decodes back to itself.
#include <cstdlib>
#include <string>

#include "game/core/save_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    murkle::ReaperData record;
    std::string error;
    if (!murkle::DecodeReaperData({data, size}, record, error)) return 0;
    const std::vector<uint8_t> again = murkle::EncodeReaperData(record);
    murkle::ReaperData back;
    if (!murkle::DecodeReaperData(again, back, error)) std::abort();
    if (murkle::EncodeReaperData(back) != again) std::abort();
    return 0;
}
