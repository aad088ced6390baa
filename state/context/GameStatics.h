#pragma once

#include <memory>

namespace Halvorn::Descriptions {
class IDescriptionDatabase;
}
namespace Halvorn::Time {
class IGameDateTime;
}

// The game's static holders that balance data reads because it cannot be
// given services: the held description database (cash items, the default
// skip price) and the scaled costs' clock. A start of the game composes one
// GameStatics with its database and its game clock, both required, and the
// holders keep them for as long as it lives; its end clears both, so a
// restart cannot read the previous start's data. Without one, the clock
// refuses to answer (a programming error) and balance-data lookups find
// nothing, rather than silently using the system's time or no prices.
class GameStatics {
  public:
    // Throws ArgumentNullException naming the missing argument.
    GameStatics(std::shared_ptr<Halvorn::Descriptions::IDescriptionDatabase> descriptionDatabase,
                Halvorn::Time::IGameDateTime* gameDateTime);
    ~GameStatics();
    GameStatics(const GameStatics&) = delete;
    GameStatics& operator=(const GameStatics&) = delete;
};
