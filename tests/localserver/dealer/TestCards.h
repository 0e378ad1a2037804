#pragma once
#include "localserver/engine/Card.h"

#include <sstream>
#include <string>
#include <vector>

namespace test {

// Cards written short, blank-separated: "As Kd Th 2c".
inline std::vector<localserver::Card> cards(const std::string& text)
{
    std::vector<localserver::Card> out;
    std::istringstream in(text);
    std::string word;
    while (in >> word)
        if (auto c = localserver::Card::parse(word))
            out.push_back(*c);
    return out;
}

}
