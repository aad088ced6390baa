#pragma once

#include <string>

namespace engine {
class Transform;
class UiNode;
}  // namespace engine
class BoardLoader;
class OrderManager;

// The order strip's templates: the card of an order, the icon of one asked unit, the tick on
// every slot view (a part of the slot view template) and the strip itself, which a board
// screen puts next to its loader.
namespace OrderTemplates {

inline constexpr const char* kOrderCard = "Templates/Orders/OrderCard";
inline constexpr const char* kOrderItemIcon = "Templates/Orders/OrderItemIcon";
inline constexpr const char* kOrderTick = "Sprites/Board/OrderTick";
// Every card's complete button carries this UI tag.
inline constexpr const char* kCompleteButtonTag = "Order.CompleteButton";

// Card size on the 720 x 1280 reference.
inline constexpr float kCardWidth = 168;
inline constexpr float kCardHeight = 150;

// Registers (or replaces) the card and icon templates and adds the tick to the slot views.
// Safe to call more than once.
void Register();

// The order strip on `node`: a row of cards, and its manager on the loader's object.
OrderManager* BuildStrip(engine::UiNode& node, BoardLoader& loader);

}  // namespace OrderTemplates
