#pragma once
// The registry of the running board's live contents; everything that looks for board objects
// by type, template or condition asks it.

#include <functional>
#include <vector>

#include "board/Fwd.h"
#include "board/contents/ALiveContent.h"
#include "platform/scene/Handle.h"

namespace game {

class AChip;

class RuntimeContentManager {
public:
    // Sets kept in registration order: a content registered twice is held once. Dead handles
    // are skipped by every query.
    std::vector<platform::Handle<ALiveContent>> All;
    // Slot contents in the Destroying state; they add and remove themselves.
    std::vector<platform::Handle<ASlotContent>> DestroyingsList;
    std::vector<platform::Handle<AChip>> Chips;

    // Runs the content's Initialize, then registers it unless it is registered already.
    void Add(ALiveContent* content);
    // Raises ContentRemoved, registered or not.
    void Remove(ALiveContent* content);
    void KillEverything();

    template <class T>
    T* Find() const {
        for (const auto& h : All)
            if (T* t = dynamic_cast<T*>(h.Get())) return t;
        return nullptr;
    }
    // Empties the caller's list and fills it; no list is made.
    template <class T>
    void FindAllNoAlloc(std::vector<T*>& out, const std::function<bool(T*)>& condition = nullptr) const {
        out.clear();
        for (const auto& h : All)
            if (T* t = dynamic_cast<T*>(h.Get()); t && (!condition || condition(t))) out.push_back(t);
    }
    template <class T>
    std::vector<T*> GetAll(const std::function<bool(T*)>& condition = nullptr,
                           const T* original = nullptr) const {
        std::vector<T*> out;
        for (const auto& h : All)
            if (T* t = Match<T>(h.Get(), condition, original)) out.push_back(t);
        return out;
    }
    template <class T>
    int Count(const std::function<bool(T*)>& condition = nullptr, const T* original = nullptr) const {
        int n = 0;
        for (const auto& h : All)
            if (Match<T>(h.Get(), condition, original)) ++n;
        return n;
    }
    template <class T>
    bool Contains(const std::function<bool(T*)>& condition = nullptr, const T* original = nullptr) const {
        for (const auto& h : All)
            if (Match<T>(h.Get(), condition, original)) return true;
        return false;
    }

    void AddDestroying(ASlotContent* content);
    void RemoveDestroying(ASlotContent* content);

private:
    static bool SameTemplateName(const ALiveContent* content, const ALiveContent* original);
    template <class T>
    static T* Match(ALiveContent* content, const std::function<bool(T*)>& condition, const T* original) {
        if (!content) return nullptr;
        if (original && !SameTemplateName(content, original)) return nullptr;
        T* t = dynamic_cast<T*>(content);
        if (!t || (condition && !condition(t))) return nullptr;
        return t;
    }
};

}  // namespace game
