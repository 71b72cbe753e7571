// The preferences file reader over any bytes: never crashes, and what it accepts is an object of
// storable values that writes back as a file it reads the same.
#include "fuzz_input.h"

#include "preferences_plugin.h"

using namespace zavrin;
using zavrin::host::PreferencesPlugin;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const auto values = PreferencesPlugin::readValues(bytes);
    if (!values)
        return 0;
    const QString shown = QString::fromUtf8(bytes);
    FUZZ_CHECK(values->is_object(), shown);
    // The file is written the way the plugin writes it; it must read back to the same values.
    const std::string written = values->dump(2) + '\n';
    const auto reread = PreferencesPlugin::readValues(QByteArrayView(written.data(), qsizetype(written.size())));
    FUZZ_CHECK(reread.has_value(), shown);
    FUZZ_CHECK(*reread == *values, shown);
    return 0;
}
