// The update check's answer for a downloaded version file of fuzzer bytes,
// compared with a current version that is sometimes the file's own first
// field, so that every outcome is reached.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <string>

#include "cp1252.h"
#include "fuzz_check.h"
#include "update_check.h"
#include "version.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider in(data, size);
    const auto mode = in.ConsumeIntegral<std::uint8_t>();
    const std::string contact = in.ConsumeRandomLengthString(40);
    const std::string text = in.ConsumeRemainingBytesAsString();
    const std::vector<std::string> fields = ref::Split(text, "#");
    std::string current = kCurrentVersion;
    if ((mode & 1) != 0 && !fields.empty())
        current = fields.front();

    const UpdateMessage message = EvaluateUpdateText(text, current, contact);

    if (text.empty() || text.find("404") != std::string::npos) {
        FUZZ_CHECK(message.outcome == UpdateOutcome::NoData);
        FUZZ_CHECK(message.text == "Unable to download update data.  A new version may or may not be available.");
        FUZZ_CHECK(message.caption == "Error" && message.style == UpdateUi::Style::Error);
    } else if (fields.size() < 2) {
        FUZZ_CHECK(message.outcome == UpdateOutcome::Malformed);
        FUZZ_CHECK(message.text == "Hmm.  Something is wrong with the update information.  Please contact " +
                                       contact + " regarding this error message.");
        FUZZ_CHECK(message.caption == "Error" && message.style == UpdateUi::Style::Plain);
    } else if (fields[0] == current) {
        FUZZ_CHECK(message.outcome == UpdateOutcome::Current);
        FUZZ_CHECK(message.text == "You have the current version: " + Cp1252ToUtf8(fields[0]));
        FUZZ_CHECK(message.caption == "Excellent!" && message.style == UpdateUi::Style::Plain);
    } else {
        FUZZ_CHECK(message.outcome == UpdateOutcome::UpdateAvailable);
        FUZZ_CHECK(message.text == "You can update to version " + Cp1252ToUtf8(fields[0]) + " now. Please go to " +
                                       Cp1252ToUtf8(fields[1]) + " for the update.");
        FUZZ_CHECK(message.caption == "Update!" && message.style == UpdateUi::Style::Plain);
    }
    // What the file contributes is shown as UTF-8 converted byte for byte:
    // the message converts back to the file's own bytes.
    if (message.outcome == UpdateOutcome::Current || message.outcome == UpdateOutcome::UpdateAvailable)
        FUZZ_CHECK(Utf8ToCp1252(message.text).has_value());
    return 0;
}
