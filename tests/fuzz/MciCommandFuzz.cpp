// The sequencer's command parser on any command bytes (decoded as the sequencer does), and the
// reply writer with any buffer length.
#include "platform/Cp932.h"
#include "platform/MciCommand.h"
#include "tests/fuzz/FuzzInput.h"

#include <algorithm>
#include <array>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kest;
    const QByteArray bytes = fuzz::bytesOf(data, size);
    const MciCommand command = parseMciCommand(cp932::decode(bytes));
    if (command.verb != MciCommand::Verb::Invalid && command.alias.isEmpty())
        std::abort();
    if (command.verb == MciCommand::Verb::Open && command.path.isEmpty())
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
