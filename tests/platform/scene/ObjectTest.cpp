/*
 * Checks how objects, components and handles behave from creation to destruction: what a handle
 * reads as once its target is gone, what Instantiate copies and rewires, how lookups treat
 * inactive objects, and how a message survives a receiver that destroys part of the tree. Tests
 * build their objects on the Runtime owned by the fixture, and work that is put off, such as
 * Destroy or Invoke, happens when the test steps that Runtime. Hook order is read from the log
 * that Recorder fills.
 */
#include <functional>

#include <gtest/gtest.h>

#include "Recorder.h"
#include "platform/base/Exception.h"
#include "platform/log/Log.h"
#include "platform/loop/Runtime.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Messages.h"
#include "platform/scene/World.h"

namespace platform {
namespace {

using testing::HookLog;
using testing::Recorder;
using Lines = std::vector<std::string>;

// Carries one handle for each case Instantiate has to tell apart: a target inside the copied tree,
// one outside it, and the component itself. OnRemap hands over all three unsorted and leaves the
// choice to ObjectRemap.
struct Linker : Behaviour {
    Handle<GameObject> inside;
    Handle<GameObject> outside;
    Handle<Linker> self;
    int value = 0;
    void OnRemap(ObjectRemap& remap) override {
        remap.Remap(inside);
        remap.Remap(outside);
        remap.Remap(self);
    }
};

// Googletest builds a new fixture, and so a new Runtime, for each test. The hook log is a
// process-wide static that outlives them, hence the clearing in SetUp.
class Objects : public ::testing::Test {
protected:
    void SetUp() override { HookLog().clear(); }
    Runtime rt;
};

TEST_F(Objects, HandlesReadAsNoneOnceDestroyed) {
    Handle<GameObject> unset;
    EXPECT_FALSE(unset);
    // An unset handle throws NullReferenceError, while one whose target has died throws
    // MissingReferenceError further down, so the two states can be told apart although they
    // compare equal.
    EXPECT_THROW(unset->name(), NullReferenceError);
    auto go = GameObject::Create("go");
    Handle<Transform> t(go->transform());
    Handle<GameObject> copy = go;
    EXPECT_TRUE(go == copy);
    Object::Destroy(go);
    EXPECT_TRUE(go) << "destruction is deferred";
    rt.Step();
    EXPECT_FALSE(go);
    EXPECT_FALSE(t) << "components go with their object";
    EXPECT_TRUE(go == nullptr);
    EXPECT_THROW(go->name(), MissingReferenceError);
    EXPECT_TRUE(go == unset) << "dead and unset handles compare equal, as null";
    auto other = GameObject::Create("other");
    EXPECT_FALSE(go == other) << "a reused slot does not revive the old handle";
}

struct IScorer {
    virtual ~IScorer() = default;
    virtual int Score() const = 0;
};
struct Scorer : Behaviour, IScorer {
    int Score() const override { return 3; }
};

TEST_F(Objects, InterfaceHandlesAndInstanceIds) {
    auto a = GameObject::Create("a");
    auto b = GameObject::Create("b");
    EXPECT_LT(a->GetInstanceID(), 0);
    EXPECT_LT(b->GetInstanceID(), a->GetInstanceID()) << "runtime-made ids count down";
    b->AddComponent<Scorer>();
    Handle<IScorer> scorer = b->GetComponent<IScorer>();
    ASSERT_TRUE(scorer);
    EXPECT_EQ(scorer->Score(), 3);
    EXPECT_FALSE(a->GetComponent<IScorer>());
    Object::DestroyImmediate(b);
    EXPECT_FALSE(scorer);
    EXPECT_THROW(scorer->Score(), MissingReferenceError);
}

TEST_F(Objects, InstantiateCopiesTheTreeAndRemapsInsideReferences) {
    auto outside = GameObject::Create("outside");
    auto root = GameObject::Create("root");
    auto child = GameObject::Create("child");
    child->transform()->SetParent(root->transform());
    child->transform()->set_localPosition({1, 2, 3});
    auto link = root->AddComponent<Linker>();
    // After the copy, inside must lead to the copied child, outside must still lead to the
    // original object, and self must lead to the copied component. The plain value 7 comes across
    // unchanged.
    link->inside = child;
    link->outside = outside;
    link->self = link;
    link->value = 7;

    auto copy = Object::Instantiate(root);
    EXPECT_EQ(copy->name(), "root(Clone)");
    ASSERT_EQ(copy->transform()->childCount(), 1);
    Transform* copiedChild = copy->transform()->GetChild(0);
    EXPECT_EQ(copiedChild->gameObject()->name(), "child");
    EXPECT_EQ(copiedChild->localPosition(), Vector3(1, 2, 3));
    auto copiedLink = copy->GetComponent<Linker>();
    ASSERT_TRUE(copiedLink);
    EXPECT_EQ(copiedLink->value, 7);
    EXPECT_TRUE(copiedLink->inside == Handle<GameObject>(copiedChild->gameObject()));
    EXPECT_TRUE(copiedLink->outside == outside);
    EXPECT_TRUE(copiedLink->self == copiedLink);
    EXPECT_FALSE(copiedLink == link);

    // A component handle gives the copy's component.
    auto viaComponent = Object::Instantiate(link);
    EXPECT_EQ(viaComponent->gameObject()->name(), "root(Clone)");
}

TEST_F(Objects, InstantiateOfAnInactiveTemplateRunsNoHooksUntilActivated) {
    auto tmpl = GameObject::Create("tmpl");
    tmpl->AddComponent<Recorder>("T");
    tmpl->SetActive(false);
    HookLog().clear();
    auto copy = Object::Instantiate(tmpl);
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_EQ(HookLog(), Lines{});
    copy->SetActive(true);
    // The first activation runs Awake as well as OnEnable, because the copy was made inactive. The
    // T prefix shows that the label was copied with the component.
    EXPECT_EQ(HookLog(), (Lines{"T.Awake", "T.OnEnable"}));
    HookLog().clear();
    auto active = GameObject::Create("active");
    active->AddComponent<Recorder>("X");
    HookLog().clear();
    EXPECT_TRUE(Object::Instantiate(active));
    EXPECT_EQ(HookLog(), (Lines{"X.Awake", "X.OnEnable"})) << "Awake and OnEnable before Instantiate returns";
}

TEST_F(Objects, InstantiateUnderAParent) {
    auto parent = GameObject::Create("parent");
    parent->transform()->set_position({10, 0, 0});
    auto original = GameObject::Create("original");
    original->transform()->set_position({1, 0, 0});
    // With true the copy keeps its world x of 1, although the parent stands at 10. With false the
    // original's local position is reused under the parent, so x becomes 10 + 1 = 11.
    auto kept = Object::Instantiate(original, parent->transform(), true);
    EXPECT_EQ(kept->transform()->position(), Vector3(1, 0, 0));
    auto local = Object::Instantiate(original, parent->transform(), false);
    EXPECT_EQ(local->transform()->position(), Vector3(11, 0, 0));
    EXPECT_EQ(parent->transform()->childCount(), 2);
}

TEST_F(Objects, ComponentWithoutCopyIsMisuseOnInstantiate) {
    struct NoCopy : Behaviour {
        // Declaring the deleted copy constructor suppresses the implicit default one, so it is
        // asked for by name. AddComponent accepts such a type; the misuse shows at run time, when
        // Instantiate needs a copy.
        NoCopy() = default;
        NoCopy(const NoCopy&) = delete;
    };
    auto go = GameObject::Create("go");
    go->AddComponent<NoCopy>();
    EXPECT_THROW(Object::Instantiate(go), MisuseError);
}

TEST_F(Objects, FindsByNamePathAndType) {
    auto a = GameObject::Create("a");
    auto b = GameObject::Create("b");
    b->transform()->SetParent(a->transform());
    // hidden is created after a but gets its Recorder first, which separates two possible orders:
    // the full search lists a's Recorder at 0 and hidden's at 1, so the creation of the objects
    // decides.
    auto hidden = GameObject::Create("hidden");
    hidden->SetActive(false);
    hidden->AddComponent<Recorder>("H");
    a->AddComponent<Recorder>("A");
    EXPECT_TRUE(GameObject::Find("b") == b);
    EXPECT_TRUE(GameObject::Find("a/b") == b);
    EXPECT_FALSE(GameObject::Find("/b"));
    EXPECT_FALSE(GameObject::Find("hidden"));
    EXPECT_TRUE(GameObject::FindHard("hidden") == hidden);
    EXPECT_EQ(Object::FindObjectsOfType<Recorder>().size(), 1u);
    EXPECT_EQ(Object::FindObjectsOfType<Recorder>(true).size(), 2u);
    EXPECT_TRUE(Object::FindObjectOfType<Recorder>(true)->gameObject() == a.Get()) << "creation order of objects";
    EXPECT_TRUE(Object::FindObjectsOfType<Recorder>(true)[1]->gameObject() == hidden.Get());
    EXPECT_TRUE(a->transform()->Find("b") == b->transform());
    EXPECT_EQ(b->transform()->Path(), "a/b");
    EXPECT_TRUE(b->GetComponentInParent<Recorder>());
    EXPECT_FALSE(a->GetComponentInChildren<Linker>());
}

TEST_F(Objects, ComponentLookupInChildrenSkipsInactiveUnlessAsked) {
    auto root = GameObject::Create("root");
    // off is parented before on, so with inactive objects included the search meets it first.
    // Without them it is passed over and on is the answer.
    auto off = GameObject::Create("off");
    off->transform()->SetParent(root->transform());
    off->AddComponent<Linker>();
    off->SetActive(false);
    auto on = GameObject::Create("on");
    on->transform()->SetParent(root->transform());
    on->AddComponent<Linker>();
    EXPECT_TRUE(root->GetComponentInChildren<Linker>()->gameObject() == on.Get());
    EXPECT_TRUE(root->GetComponentInChildren<Linker>(true)->gameObject() == off.Get());
    EXPECT_EQ(root->GetComponentsInChildren<Linker>(true).size(), 2u);
}

struct Receiver : Behaviour {
    std::vector<std::string> got;
    void Ping() { got.push_back("Ping"); }
    void Give(int n) { got.push_back("Give " + std::to_string(n)); }
};

// A receiver that destroys its own object, or a part of the tree, at once.
struct Destroyer : Behaviour {
    std::function<void(Destroyer&)> onPing;
    void Ping() {
        if (onPing) onPing(*this);
    }
};

// Fills the method tables through which messages and timed calls find a method by name. The static
// initialiser runs once per process, so both message tests can call this without registering
// twice. Ping is registered for two component types.
void RegisterMessages() {
    static const bool registered = [] {
        Messages::Register("Ping", &Receiver::Ping);
        Messages::Register("Give", &Receiver::Give);
        Messages::Register("Ping", &Destroyer::Ping);
        return true;
    }();
    (void)registered;
}

TEST_F(Objects, MessagesAndTimedCallsGoThroughMethodTables) {
    RegisterMessages();
    auto root = GameObject::Create("root");
    auto child = GameObject::Create("child");
    child->transform()->SetParent(root->transform());
    auto r1 = root->AddComponent<Receiver>();
    auto r2 = child->AddComponent<Receiver>();
    root->SendMessage("Give", 3);
    root->BroadcastMessage("Ping");
    EXPECT_EQ(r1->got, (std::vector<std::string>{"Give 3", "Ping"}));
    EXPECT_EQ(r2->got, (std::vector<std::string>{"Ping"}));

    LogCapture log;
    root->SendMessage("Nope");
    EXPECT_TRUE(log.Contains(LogType::Error, "SendMessage Nope has no receiver!"));
    root->SendMessage("Nope", {}, SendMessageOptions::DontRequireReceiver);
    EXPECT_EQ(log.Count(LogType::Error), 1);

    r1->got.clear();
    // Two calls of the same method are queued. The first comes due within 0.1 seconds;
    // CancelInvoke then drops the one set for 0.3, so another 0.5 seconds add nothing and the size
    // stays 1.
    r1->Invoke("Ping", 0.1f);
    r1->Invoke("Ping", 0.3f);
    EXPECT_TRUE(r1->IsInvoking("Ping"));
    rt.StepSeconds(0.1);
    EXPECT_EQ(r1->got.size(), 1u);
    r1->CancelInvoke("Ping");
    rt.StepSeconds(0.5);
    EXPECT_EQ(r1->got.size(), 1u);
    EXPECT_FALSE(r1->IsInvoking("Ping"));
    r1->Invoke("Missing", 0.1f);
    EXPECT_TRUE(log.Contains(LogType::Error, "couldn't be called."));
}

TEST_F(Objects, AReceiverMayDestroyItsOwnObjectOrTreeAtOnce) {
    RegisterMessages();
    struct Case {
        const char* name;
        bool broadcast;
        bool destroysRoot;
    };
    const Case cases[] = {
        {"sent, its own object", false, true},
        {"broadcast, its own object", true, true},
        {"broadcast, the first child", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto root = GameObject::Create("root");
        std::vector<Handle<GameObject>> children;
        for (int i = 0; i < 3; ++i) {
            children.push_back(GameObject::Create("child"));
            children.back()->transform()->SetParent(root->transform());
        }
        auto destroyer = root->AddComponent<Destroyer>();
        // This Receiver is added behind the Destroyer on the same object, and another sits on the
        // last child. Both are still due their message at the moment the Destroyer acts.
        auto after = root->AddComponent<Receiver>();
        auto last = children[2]->AddComponent<Receiver>();
        // Borrowing c and children by reference holds because the message is delivered within this
        // loop pass. self.gameObject() is root, so destroying it removes the component whose
        // method is running.
        destroyer->onPing = [&](Destroyer& self) {
            Object::DestroyImmediate(c.destroysRoot ? self.gameObject() : children[0]);
        };
        if (c.broadcast)
            root->BroadcastMessage("Ping");
        else
            root->SendMessage("Ping");
        EXPECT_EQ(static_cast<bool>(root), !c.destroysRoot);
        // after sits on root and can be read only while root lives. The surviving tree is
        // destroyed at the end so that the next case starts without it.
        if (!c.destroysRoot) {
            EXPECT_FALSE(children[0]);
            EXPECT_EQ(after->got, (std::vector<std::string>{"Ping"}));
            EXPECT_EQ(last->got, (std::vector<std::string>{"Ping"})) << "the children after the destroyed one still hear it";
            Object::DestroyImmediate(root);
        }
    }
}

TEST_F(Objects, DelayedDestroyUsesScaledTime) {
    auto go = GameObject::Create("go");
    Object::Destroy(go, 0.1f);
    // The 0.1 second delay runs out on the fifth frame: four steps leave the object alive and one
    // more ends it.
    rt.StepFrames(4);
    EXPECT_TRUE(go);
    rt.Step();
    EXPECT_FALSE(go);
}

TEST_F(Objects, TransformsComposeThroughParents) {
    auto parent = GameObject::Create("parent");
    parent->transform()->set_position({1, 1, 0});
    parent->transform()->set_localScale({2, 2, 2});
    auto child = GameObject::Create("child");
    // false keeps the child's local scale at 1 under a parent scaled by 2. World x is then 1 + 2 *
    // 1 = 3. When the child is detached with true, its world values are kept, so its local scale
    // has to become 2.
    child->transform()->SetParent(parent->transform(), false);
    child->transform()->set_localPosition({1, 0, 0});
    EXPECT_EQ(child->transform()->position(), Vector3(3, 1, 0));
    child->transform()->SetParent(nullptr, true);
    EXPECT_EQ(child->transform()->position(), Vector3(3, 1, 0));
    EXPECT_EQ(child->transform()->localScale(), Vector3(2, 2, 2));
    // Without a parent, siblings are the scene's root objects. parent was created first and holds
    // index 0, so the detached child is at 1.
    EXPECT_EQ(child->transform()->GetSiblingIndex(), 1);
    child->transform()->SetAsFirstSibling();
    EXPECT_EQ(SceneManager::GetActiveScene().GetRootGameObjects().front(), child);
}

}  // namespace
}  // namespace platform
