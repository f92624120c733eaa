/*
 * Connects the lessons to the engine at two moments. At start-up RegisterLessonKinds hands the
 * graph service a factory for each node kind and gives the scene its trigger classes; a node is
 * built only when its factory runs. During play OpenLessonDialog opens the info page and fills it
 * through InfoBox. The factories that take the game hold it by reference, so it must outlive them.
 */
#include "game/graph/entities/lesson_kinds.h"

#include <memory>
#include <string>

#include "game/graph/entities/ent_training.h"
#include "game/graph/entities/ent_tutorial.h"
#include "game/scripts/entity/area_trigger.h"
#include "game/scripts/game.h"
#include "game/scripts/page_services.h"

namespace game {
namespace {

constexpr const char* kInfoPage = "info";

// Kind "ent_text": fires its `text` property on "Out" each time "In" arrives, so that a graph can
// hand a fixed text (an area switch "1", a text id) to an input that takes a text.
class ent_text final : public platform::GraphNode {
 public:
  platform::PortList Ports() const override {
    using platform::PortType;
    // "In" accepts any type because Input never reads the arriving value; the arrival alone is the
    // signal.
    return {{{"In", PortType::kAny}}, {{"Out", PortType::kString}}};
  }
  void Init(platform::NodeHandle& handle) override {
    m_object = &handle;
    const platform::Tree* text = handle.Properties().Find("text");
    // A missing or non-string property leaves text_ empty, and "Out" then fires an empty text.
    if (text != nullptr && text->IsString()) text_ = text->AsString();
  }
  void Input(std::string_view port, const platform::Value&) override {
    // The null check makes an input that arrives before Init do nothing.
    if (port == "In" && m_object != nullptr) m_object->Fire("Out", text_);
  }

 private:
  platform::NodeHandle* m_object = nullptr;
  std::string text_;
};

}  // namespace

void RegisterLessonKinds(Game& game) {
  using platform::Tree;
  platform::GraphService& graphs = game.host.graphs;
  graphs.RegisterKind("ent_tutorial",
                      {Tree::Object{}, [&game] { return std::make_unique<TutorialNode>(game); }});
  graphs.RegisterKind("ent_tutorial_text", {Tree::Object{}, [&game] {
                                              return std::make_unique<TutorialTextNode>(game);
                                            }});
  for (const SpinLesson* lesson : {&kTopspinLesson, &kBackspinLesson}) {
    // `lesson` is captured by value because the loop variable ends with its iteration, while the
    // factory can run later.
    graphs.RegisterKind(std::string(lesson->kind), {Tree::Object{}, [&game, lesson] {
                                                      return std::make_unique<TrainingNode>(
                                                          game, *lesson);
                                                    }});
  }
  graphs.RegisterKind(
      "ent_text", {Tree(Tree::Object{{"text", ""}}), [] { return std::make_unique<ent_text>(); }});

  platform::SceneService& scene = game.host.scene;
  scene.RegisterClass("ent_area_trigger", ent_area_trigger::Class(game));
  scene.RegisterClass("area_trigger", area_trigger::Class());
}

void OpenLessonDialog(Game& game, std::string_view title, std::string_view content,
                      std::string_view button, std::optional<std::string_view> callback) {
  game.ui.OpenWindow(kInfoPage);
  platform::Page* page = game.ui.GetPage(kInfoPage);
  // A missing page and a page whose script is not an InfoBox both end as null, and the texts are
  // then dropped without an error.
  auto* info = page == nullptr ? nullptr : dynamic_cast<InfoBox*>(&page->Script());
  if (info == nullptr) return;
  info->SetText(title, content, button);
  if (callback) info->SetFunc(*callback);
}

}  // namespace game
