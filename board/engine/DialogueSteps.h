#pragma once
// The running board dialogue's script, kept once: each step's index and written form, the current
// list, the "step started" event and whether its listeners should keep the started steps. The
// dialogue writes these and reads its own steps back through a typed view; the merge save reads
// them to write the steps not yet passed back into the design.

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/base/Event.h"
#include "platform/base/Ref.h"
#include "platform/base/StaticState.h"
#include "platform/xml/XElement.h"

namespace game {

class LevelExtensionInfo;
class LevelParameter;

// One step of a dialogue's script as far as its index and its XML element go.
class DialogueStep {
public:
    virtual ~DialogueStep() = default;

    // The step index the dialogue gives the step when it starts; -1 before.
    int32_t ActionIndex = -1;

    // The kind's class name, which names the step's XML element.
    virtual std::string_view KindName() const { return "ActionInfo"; }
    // Writes the step's own settings into its element.
    virtual void Serialize(platform::XElement& xml) const { (void)xml; }

    static platform::XElement ToXML(const DialogueStep& step);
};

struct DialogueSteps {
    // The dialogue's level extension and its parameter holding the script as XML.
    static constexpr std::string_view ActionsDataKey = "actions";
    static constexpr std::string_view PrefabName = "Dialogue";

    // The current dialogue's steps in play order; none while no dialogue has a script.
    std::optional<std::vector<platform::Ref<DialogueStep>>> steps;
    // Raised for every step of the script when the dialogue starts, its index already set.
    platform::Event<const platform::Ref<DialogueStep>&> stepStarted;
    // Whether listeners of stepStarted should keep the started steps (the last show said so).
    bool saveStartedSteps = false;

    // The extension's script parameter, made when missing.
    static platform::Ref<LevelParameter> ActionParameter(LevelExtensionInfo& info);

    // One holder, so a fresh runtime starts with no script.
    static DialogueSteps& Get() { return platform::StaticState<DialogueSteps>::Get(); }
};

// The current steps seen as the kind T their only writer fills the list with; none while the list
// is unset, like the list itself.
template <class T>
class DialogueStepsOf {
public:
    using Steps = std::vector<platform::Ref<DialogueStep>>;

    // The steps of one moment of the list, each as T.
    class List {
    public:
        class iterator {
        public:
            using iterator_category = std::forward_iterator_tag;
            using value_type = platform::Ref<T>;
            using difference_type = std::ptrdiff_t;
            using pointer = void;
            using reference = platform::Ref<T>;

            iterator() = default;
            explicit iterator(Steps::const_iterator at) : _at(at) {}
            platform::Ref<T> operator*() const { return std::static_pointer_cast<T>(*_at); }
            iterator& operator++() {
                ++_at;
                return *this;
            }
            iterator operator++(int) {
                iterator before = *this;
                ++_at;
                return before;
            }
            bool operator==(const iterator&) const = default;

        private:
            Steps::const_iterator _at{};
        };

        explicit List(const Steps& steps) : _steps(&steps) {}
        size_t size() const { return _steps->size(); }
        bool empty() const { return _steps->empty(); }
        platform::Ref<T> operator[](size_t i) const { return std::static_pointer_cast<T>((*_steps)[i]); }
        iterator begin() const { return iterator(_steps->begin()); }
        iterator end() const { return iterator(_steps->end()); }
        const List* operator->() const { return this; }

    private:
        const Steps* _steps;
    };

    explicit DialogueStepsOf(const std::optional<Steps>& steps) : _steps(&steps) {}
    bool has_value() const { return _steps->has_value(); }
    explicit operator bool() const { return has_value(); }
    List operator*() const { return List(**_steps); }
    List operator->() const { return List(**_steps); }
    // A copy of the current steps as T (none while the list is unset), for running them while
    // the list may change.
    std::vector<platform::Ref<T>> Snapshot() const {
        std::vector<platform::Ref<T>> out;
        if (has_value())
            for (const platform::Ref<DialogueStep>& step : **_steps) out.push_back(std::static_pointer_cast<T>(step));
        return out;
    }

private:
    const std::optional<Steps>* _steps;
};

}  // namespace game
