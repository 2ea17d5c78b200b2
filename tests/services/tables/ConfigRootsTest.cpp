// The designer configuration roots: injection through a collection, the resource root's camera
// and input tuning, the device class, the building boost prices and the world object templates.

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Contexts.h"
#include "platform/device/Application.h"
#include "platform/harness/TestRuntime.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/scene/Transform.h"
#include "platform/time/TimeSpan.h"
#include "services/config/BuildingBoostConfig.h"
#include "services/config/MetaPrefabConfig.h"
#include "services/startup/Injectable.h"
#include "services/startup/ResourceRoot.h"
#include "services/startup/SystemManager.h"

using namespace game;
using platform::GameObject;
using platform::Handle;

namespace {

// One list for the whole test program, so the order of calls across several objects can be
// compared. SetUp empties it; otherwise entries of an earlier test would be counted.
std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

// Notes both how often and in what order it is injected. The entry in Calls() outlives the object,
// which lets a test ask about a behaviour that has been destroyed.
class Probe : public InjectableBehavour {
public:
    std::string label;
    int injected = 0;
    bool sawContexts = false;

protected:
    void OnInject() override {
        ++injected;
        // Looks at the contexts during the hook, so it shows that they were set before OnInject
        // was called and not merely afterwards.
        sawContexts = _contexts != nullptr;
        Calls().push_back("inject " + label);
    }
};

class ReProbe : public Probe, public IReinjectable {
public:
    void Reinject() override { Calls().push_back("reinject " + label); }
};

// Counts its own injections and then hands over to the base. Without the base call the behaviours
// in its list would not be injected.
class CountingCollection : public InjectableCollection {
public:
    int injected = 0;

protected:
    void OnInject() override {
        ++injected;
        InjectableCollection::OnInject();
    }
};

template <class T>
Handle<T> Add(const Handle<GameObject>& parent, const std::string& label) {
    Handle<GameObject> object = GameObject::Create(label);
    // The parent is set before the component is added, so under an inactive scene the new
    // behaviour does not wake until the scene does.
    object->transform()->SetParent(parent->transform());
    Handle<T> probe = object->template AddComponent<T>();
    probe->label = label;
    return probe;
}

class ConfigRoots : public ::testing::Test {
protected:
    void SetUp() override { Calls().clear(); }
    platform::harness::TestRuntime t;
};

TEST_F(ConfigRoots, ACollectionInjectsWhatItGrabbedOnceSkippingItselfAndTheDestroyed) {
    // Built inactive, as a scene's objects are before they wake, with an inactive child and a
    // nested collection holding a re-injectable of its own.
    Handle<GameObject> scene = GameObject::Create("Scene");
    // Kept inactive until the whole tree stands, so the collection wakes with its children already
    // in place.
    scene->SetActive(false);
    Handle<Probe> first = Add<Probe>(scene, "first");
    Handle<ReProbe> again = Add<ReProbe>(scene, "again");
    Handle<Probe> hidden = Add<Probe>(scene, "hidden");
    hidden->gameObject()->SetActive(false);
    Handle<Probe> doomed = Add<Probe>(scene, "doomed");
    Handle<GameObject> nestedObject = GameObject::Create("Nested");
    nestedObject->transform()->SetParent(scene->transform());
    Handle<InjectableCollection> nested = nestedObject->AddComponent<InjectableCollection>();
    Handle<ReProbe> deep = Add<ReProbe>(nestedObject, "deep");
    Handle<CountingCollection> collection = scene->AddComponent<CountingCollection>();
    scene->SetActive(true);

    // Destroyed after the scene woke and before the injection, which leaves the collection with a
    // dead entry in its list to step over.
    platform::Object::DestroyImmediate(doomed->gameObject());
    collection->Inject(Contexts::sharedInstance());

    EXPECT_EQ(collection->injected, 1) << "the collection is not injected again through its own list";
    EXPECT_EQ(first->injected, 1);
    EXPECT_EQ(again->injected, 1);
    EXPECT_TRUE(first->sawContexts);
    EXPECT_EQ(hidden->injected, 1) << "inactive behaviours are grabbed too";
    // The nested collection grabbed "deep" as well, so the outer list reaches it directly and
    // through the nested collection.
    EXPECT_EQ(deep->injected, 2);
    // Asked of the call list because the handle to the destroyed probe can no longer be read.
    EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "inject doomed"), 0);

    // Drops the injection entries so that what follows holds the second round alone. "first" and
    // "hidden" are plain probes without Reinject and so do not appear in it.
    Calls().clear();
    collection->Reinject();
    // The nested collection is a re-injectable itself and passes the call on, so "deep" hears it
    // through the nested collection and again from the outer list.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"reinject again", "reinject deep", "reinject deep"}));
    (void)nested;
}

TEST_F(ConfigRoots, TheResourceRootPublishesTheCameraAndInputTuning) {
    Handle<GameObject> cameraObject = GameObject::Create("Main Camera");
    // Three different coordinates, so that swapped or dropped axes would fail the comparisons
    // below.
    cameraObject->transform()->set_position({1.f, 2.f, -10.f});
    Handle<platform::Camera> camera = cameraObject->AddComponent<platform::Camera>();
    camera->orthographicSize = 7.5f;
    Handle<ResourceRoot> root = GameObject::Create("Resources")->AddComponent<ResourceRoot>();
    root->Camera = camera;
    root->InputParameters.ScrollSpeed = 3.f;

    const platform::Ref<Contexts>& contexts = Contexts::sharedInstance();
    // The camera and the tuning are assigned beforehand because the injection is what publishes
    // them to the contexts.
    root->Inject(contexts);
    EXPECT_EQ(contexts->assets()->resourceRoot()->value, root);
    InputContext& input = *contexts->input();
    EXPECT_EQ(input.camera()->value, camera);
    EXPECT_EQ(input.inputParameters()->value.ScrollSpeed, 3.f);
    // The camera's starting position ends up in two places, the view centre and the camera entity,
    // and both must hold it. The zoom is the orthographic size, 7.5.
    EXPECT_EQ(input.centerViewPortPosition()->value, (platform::Vector3{1.f, 2.f, -10.f}));
    EXPECT_EQ(input.cameraEntity()->cameraPosition()->value, (platform::Vector3{1.f, 2.f, -10.f}));
    EXPECT_EQ(input.cameraEntity()->cameraZoom()->value, 7.5f);
}

TEST_F(ConfigRoots, TheSystemManagerClassesTheGraphicsDeviceAndKeepsTheScreenAwake) {
    // Two names are in the manager's table and one is not. The unlisted "Unknown GPU" must come
    // out as High, so a device nobody has entered gets the full quality class.
    struct Case {
        const char* device;
        DevicePerfomanceType expected;
    } cases[] = {{"Mali-G52", DevicePerfomanceType::Low},
                 {"Adreno 640", DevicePerfomanceType::Medium},
                 {"Unknown GPU", DevicePerfomanceType::High}};
    for (const Case& c : cases) {
        platform::SystemInfo::Values values;
        values.graphicsDeviceName = c.device;
        platform::SystemInfo::Set(values);
        Handle<GameObject> object = GameObject::Create("System");
        // The manager reads its table and the device name on waking. The object stays inactive
        // until both are set, otherwise the class would be chosen from an empty table.
        object->SetActive(false);
        Handle<SystemManager> manager = object->AddComponent<SystemManager>();
        manager->_devicesByGPU.Add("Mali-G52", DevicePerfomanceType::Low);
        manager->_devicesByGPU.Add("Adreno 640", DevicePerfomanceType::Medium);
        object->SetActive(true);
        EXPECT_EQ(Contexts::sharedInstance()->shared()->devicePerfomanceType()->value, c.expected) << c.device;
    }
    EXPECT_EQ(platform::Application::targetFrameRate(), 60);
    EXPECT_EQ(platform::ScreenInfo::sleepTimeout(), platform::ScreenInfo::NeverSleep);
}

TEST(BuildingBoost, ThePriceIsTheFirstInPriceOrderWhoseThresholdLiesAboveTheTimeLeft) {
    BuildingBoostConfig config;
    // In each pair the price comes first and the threshold in minutes second: 20 stars up to 30
    // minutes, 10 stars up to 5.
    config.buildingBoostCost = {{20, 30}, {10, 5}};  // out of price order on purpose
    // In price order the thresholds are 5 and 30 minutes. 4:59 lies below 5 and costs 10; exactly
    // 5:00 does not lie below it, so the next entry applies and the price is 20. Two hours exceed
    // both thresholds and still cost the last price, 20. Zero time left costs the lowest, 10.
    struct Case {
        double seconds;
        int32_t expected;
    } cases[] = {{4 * 60 + 59, 10}, {5 * 60, 20}, {29 * 60 + 59.9, 20}, {2 * 3600, 20}, {0, 10}};
    for (const Case& c : cases)
        EXPECT_EQ(config.GetStarsCostForTime(platform::TimeSpan::FromSeconds(c.seconds)), c.expected) << c.seconds;
    // With no prices configured there is no last entry to fall back on, and the result is 0.
    EXPECT_EQ(BuildingBoostConfig().GetStarsCostForTime(platform::TimeSpan::FromMinutes(10)), 0);
}

TEST_F(ConfigRoots, TheWorldTemplatesMakeNewInstancesAndAnUnsetOneIsLogged) {
    MetaPrefabConfig config;
    config.navBlockPointPrefab = GameObject::Create("BlockPoint");
    Handle<GameObject> made = config.CreateBlockPointInstance();
    ASSERT_TRUE(made);
    // The instance must be a separate object, since changes to the template itself would reach
    // later instances. The "(Clone)" suffix shows it was instantiated from the template.
    EXPECT_NE(made, config.navBlockPointPrefab);
    EXPECT_EQ(made->name(), "BlockPoint(Clone)");
    // An unset template gives an empty handle and an error in the log, so callers have to check
    // the result before using it.
    EXPECT_FALSE(config.CreateFindViewBox());
    EXPECT_TRUE(t.log().Contains(platform::LogType::Error, "find-box view template is not set"));
}

}  // namespace
