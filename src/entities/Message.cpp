#include "entities/Message.h"

#include <iterator>
#include <nlohmann/json.hpp>

#include "entities/Trigger.h"
#include "info/SpawnInfo.h"
#include "stage/Stage.h"

namespace {

// By kind. Plates 3 and 4 spell the apartment code of the results screen's
// reward (190316) in French number words; plates 5 and 7 are worn away, and
// their double spaces are letters that are gone.
constexpr const char* MessageTexts[] = {
    "cle universelle", "verite", "ascension", "un neuf zero", "trois un six", "m nde int  dit", "ark ya", "ha s p  du",
};

}  // namespace

Message::Message(Game* game, Stage* stage, int32_t x, int32_t y, int32_t kind)
    : Entity(game, stage, x, y), kind(kind) {}

const char* Message::text(int32_t kind) {
  if (kind < 0 || kind >= static_cast<int32_t>(std::size(MessageTexts))) return nullptr;
  return MessageTexts[kind];
}

void Message::update() {
  // The stage shows a message only in the frame it was set: the text stays
  // up exactly while the player keeps standing here.
  const char* shown = text(kind);
  if (shown && Trigger::face(*this)) stage->setMessage(shown);
}

void Message::describe(nlohmann::json& out) const {
  Entity::describe(out);
  out["kind"] = kind;
}

std::unique_ptr<Entity> spawn_function::message(const SpawnPoint& at) {
  return std::make_unique<Message>(at.game, at.stage, at.x, at.y, at.argument);
}
