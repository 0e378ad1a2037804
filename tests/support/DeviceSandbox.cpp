#include "support/DeviceSandbox.h"

#include "platform/device/Dialog.h"
#include "platform/device/Settings.h"
#include "platform/device/SharedObject.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace test {

DeviceSandbox::DeviceSandbox()
{
    auto pattern = (std::filesystem::temp_directory_path() / "pelorax-device-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("DeviceSandbox: mkdtemp failed");
    m_path = pattern;
    platform::SharedObject::setFolder(m_path + "/local");
    platform::Settings::instance().reset();
    platform::Dialog::closeAll();
}

DeviceSandbox::~DeviceSandbox()
{
    platform::Dialog::closeAll();
    platform::Settings::instance().reset();
    platform::SharedObject::setFolder(platform::SharedObject::defaultFolder());
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

std::string DeviceSandbox::write(const std::string& name, const std::string& text) const
{
    auto file = m_path + "/" + name;
    std::ofstream(file, std::ios::binary) << text;
    return file;
}

void DeviceSandbox::restart() const { platform::SharedObject::setFolder(m_path + "/local"); }

}
