#include "core/Game.h"

namespace pelorax {

namespace {
Game* g_instance = nullptr;
}

Game::Game()
{
    g_instance = this;
    m_roomType = "holdem";
}

Game::~Game()
{
    if (g_instance == this)
        g_instance = nullptr;
}

Game* Game::getInstance() { return g_instance; }

}
