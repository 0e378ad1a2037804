#pragma once
#include "platform/display/MovieClip.h"

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

// The clip library: symbols by name, each either a C++ class registered for it or a JSON
// layout in assets/library/<symbol>.json (children by instance name, frames and labels,
// vector drawing, text styles, nested symbols). A registered class builds its layout
// through MovieClip(symbol) and then finds its children by name.
class Library {
public:
    using Factory = std::function<DisplayObjectPtr()>;

    static Library& instance();

    // Where the layouts live; by default <assets>/library.
    void setDirectory(std::string dir);
    const std::string& directory() const { return m_dir; }

    void registerClass(std::string symbol, Factory factory);
    template<typename T>
    void registerClass(std::string symbol)
    {
        registerClass(std::move(symbol), [] { return std::make_shared<T>(); });
    }
    bool has(std::string_view symbol) const;

    // A new instance of the symbol, or nullptr (logged) when there is no such symbol.
    DisplayObjectPtr create(std::string_view symbol);
    template<typename T>
    std::shared_ptr<T> create(std::string_view symbol)
    {
        return std::dynamic_pointer_cast<T>(create(symbol));
    }

    // The frames and children of a symbol's layout (one empty frame when there is none).
    std::shared_ptr<const Timeline> timeline(std::string_view symbol);
    // Defines a layout from JSON text (tests and generated symbols).
    void define(std::string symbol, const std::string& json);
    // Forgets loaded layouts (and registered classes, when asked).
    void clear(bool classes = false);

private:
    Library();
    std::shared_ptr<const Timeline> load(const std::string& symbol);
    std::shared_ptr<const Timeline> build(const std::string& symbol, const nlohmann::json& layout);
    DisplayObjectPtr makeChild(const nlohmann::json& item);

    std::string m_dir;
    std::map<std::string, Factory, std::less<>> m_classes;
    std::map<std::string, std::shared_ptr<const Timeline>, std::less<>> m_timelines;
    std::map<std::string, std::string, std::less<>> m_defined;
    int m_depth { 0 };
};

}
