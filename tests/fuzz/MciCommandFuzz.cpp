// The sequencer's command parser on any command bytes (decoded as the sequencer does), and the
// reply writer with any buffer length.
#include "core/reading/MciCommand.h"
#include "core/text/Cp932.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kest;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const MciCommand command = parseMciCommand(cp932::decode(bytes));
    if (command.verb != MciCommand::Verb::Invalid && command.alias.empty())
        std::abort();
    if (command.verb == MciCommand::Verb::Open && command.path.empty())
        std::abort();
    if (command.volume < 0 || command.volume > kMciFullVolume)
        std::abort();
    std::array<char, 16> reply{};
    const int length = size == 0 ? 0 : data[0] % 17;
    writeMciReply(reply.data(), length, bytes);
    if (length > 0 && reply[static_cast<std::size_t>(length) - 1] != 0 &&
        std::find(reply.begin(), reply.begin() + length, '\0') == reply.begin() + length)
        std::abort();
    return 0;
}
