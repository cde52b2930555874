// libFuzzer target for the save file reader. Any input must either fail cleanly or decode to a
// record that encodes and decodes back to itself. The direct reader and writer are held to the
// graph reader and the engine's Writer: a stream the direct reader takes gives the graph
// reader's record, and both writers give the same bytes.
#include <cstdlib>
#include <string>

#include "game/core/save_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    murkle::ReaperData record;
    std::string error;
    murkle::ReaperData direct;
    const bool directOk = murkle::DecodeReaperDataDirect({data, size}, direct);
    if (!murkle::DecodeReaperDataFromGraph({data, size}, record, error)) {
        if (directOk) std::abort();
        return 0;
    }
    // Compared as bytes: a NaN read from the file is not == itself.
    const std::vector<uint8_t> again = murkle::EncodeReaperData(record);
    if (murkle::EncodeReaperDataWithWriter(record) != again) std::abort();
    if (directOk && murkle::EncodeReaperDataWithWriter(direct) != again) std::abort();
    murkle::ReaperData back;
    if (!murkle::DecodeReaperData(again, back, error)) std::abort();
    if (murkle::EncodeReaperData(back) != again) std::abort();
    return 0;
}
