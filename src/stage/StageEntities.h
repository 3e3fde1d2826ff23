#pragma once
#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <vector>
#include <nlohmann/json_fwd.hpp>

#include "entities/Entity.h"
#include "stage/StageScreen.h"

class Bullet;
class Game;
class Player;
class Stage;

// The list the stage updates each frame: it must stay walkable while entities
// are appended at the back and while the one being updated is removed.
using EntityList = std::list<std::unique_ptr<Entity>>;
// Live bullets in creation order; not owning (each bullet adds and removes itself).
using BulletList = std::vector<Bullet*>;

// Everything alive on the current screen: the entities spawned from its
// record and those made during play, the player, the live bullets and the
// alarm. Within a frame only `update` removes an entity, right after its own
// update; `spawn` and `clear` drop them all when the screen changes.
class StageEntities {
 public:
  StageEntities(Game* game, Stage* stage);
  ~StageEntities();
  StageEntities(const StageEntities&) = delete;
  StageEntities& operator=(const StageEntities&) = delete;

  // Drops the screen's entities (not the player) and spawns those of
  // `record`'s cells, column by column. Erasing a cell later edits `record`.
  // A scanner met on arrival through a passage stands open.
  void spawn(StageScreen& record, bool byPassage);
  // Drops the screen's entities and its alarm; the player stays.
  void clear();
  // One frame: every entity in list order, then the player.
  void update();
  // Clears spawn cell `id` of the current screen's record, so that what it
  // spawned does not come back when the screen loads again.
  void eraseCell(int32_t id);

  // An entity appended while `update` walks the list is updated in the same frame.
  void push_back(std::unique_ptr<Entity> entity) { list_.push_back(std::move(entity)); }
  EntityList::iterator begin() { return list_.begin(); }
  EntityList::iterator end() { return list_.end(); }
  EntityList::const_iterator begin() const { return list_.begin(); }
  EntityList::const_iterator end() const { return list_.end(); }
  std::size_t size() const { return list_.size(); }
  bool empty() const { return list_.empty(); }
  std::unique_ptr<Entity>& front() { return list_.front(); }
  std::unique_ptr<Entity>& back() { return list_.back(); }

  Player* player() const { return player_.get(); }
  BulletList& bullets() { return bullets_; }
  void setAlert(bool on) { alert_ = on; }
  // Raised by a soldier, the alarm counts only on a screen with an alert zone.
  bool alertActive() const { return alert_ && alertZone_; }

  void describe(nlohmann::json& out) const;

 private:
  void spawnCell(const StageScreen& record, int32_t column, int32_t row, bool byPassage);

  Game* game_;
  Stage* stage_;
  StageScreen* record_ = nullptr;
  std::unique_ptr<Player> player_;
  EntityList list_;
  BulletList bullets_;
  bool alert_ = false;
  bool alertZone_ = false;
};
