/*
 * Checks the order in which components receive their hooks, and what activation, scene loads and
 * reparenting do to objects. Recorder components add entries to one shared journal; a test clears
 * it after its setup, triggers something, often a single Frame, and compares the whole list. Since
 * the lists are exact, a missing or extra call fails as surely as a wrong order. The fixture
 * empties the world and the journal and resets the clock before each test, because all three
 * outlive a test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/SceneManager.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/World.h"

using namespace engine;

namespace {
// Shared by the components and the tests. Tests clear it midway to drop the entries their own
// setup has caused.
std::vector<std::string> journal;

struct Recorder : Component {
    std::string tag;
    // AddComponent passes its arguments on to this constructor, so AddComponent<Recorder>("a")
    // leads to entries such as "a.Awake".
    explicit Recorder(std::string t) : tag(std::move(t)) {}
    void Awake() override { journal.push_back(tag + ".Awake"); }
    void OnEnable() override { journal.push_back(tag + ".OnEnable"); }
    void Start() override { journal.push_back(tag + ".Start"); }
    void Update() override { journal.push_back(tag + ".Update"); }
    void OnDisable() override { journal.push_back(tag + ".OnDisable"); }
    void OnDestroy() override { journal.push_back(tag + ".OnDestroy"); }
};

struct Killer : Component {
    // Held as an id and not as a pointer because Update runs again in the frame after the victim
    // is gone. Destroy then gets whatever FindById returns for a removed object and has to cope
    // with it.
    std::uint64_t victim = 0;
    void Update() override
    {
        journal.push_back("Killer.Update");
        Object::Destroy(Object::FindById(victim));
    }
};

struct Spawner : Component {
    void Update() override
    {
        journal.push_back("Spawner.Update");
        // The clock is reset in SetUp, so the count is 1 in a test's first Frame and the component
        // is added just once, in the middle of that frame's updates.
        if (Time::frameCount() == 1) gameObject().AddComponent<Recorder>("late");
    }
};

class ObjectLifecycle : public ::testing::Test {
protected:
    void SetUp() override
    {
        World::Get().Clear();
        journal.clear();
        Time::Reset();
    }
    void TearDown() override { World::Get().Clear(); }
    // Time moves first, so that Update already sees the number of the new frame; Spawner depends
    // on that.
    static void Frame()
    {
        Time::Advance(1.f / 60);
        World::Get().Frame();
    }
};
} // namespace

TEST_F(ObjectLifecycle, BuiltTreeAwakesParentFirstChildrenInOrder)
{
    {
        // Holds back Awake and OnEnable until the closing brace, which then wakes the finished
        // tree from the parent down.
        World::BuildScope scope;
        Object* root = Object::Create("root");
        Object* a = Object::Create("a", root);
        Object* b = Object::Create("b", root);
        // Components are added in the order b, a, root, the reverse of the tree. Awake and
        // OnEnable follow the tree, while Start and Update follow this order of adding.
        b->AddComponent<Recorder>("b");
        a->AddComponent<Recorder>("a");
        root->AddComponent<Recorder>("root");
        EXPECT_TRUE(journal.empty()) << "nothing awakes while the tree is being built";
    }
    EXPECT_EQ(journal, (std::vector<std::string>{"root.Awake", "root.OnEnable", "a.Awake", "a.OnEnable", "b.Awake",
                                                 "b.OnEnable"}));
    journal.clear();
    Frame();
    // The three Start calls all come before the first Update.
    EXPECT_EQ(journal, (std::vector<std::string>{"b.Start", "a.Start", "root.Start", "b.Update", "a.Update",
                                                 "root.Update"}));
}

TEST_F(ObjectLifecycle, DestroyIsDeferredChildrenFirstInReverse)
{
    Object* root = Object::Create("root");
    root->AddComponent<Recorder>("root");
    Object::Create("c1", root)->AddComponent<Recorder>("c1");
    Object::Create("c2", root)->AddComponent<Recorder>("c2");
    // Without a BuildScope a component awakes as soon as it is added, so those entries are dropped
    // here.
    journal.clear();
    Object::Destroy(root);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(Object::Find("root"), nullptr) << "a dying object is no longer found";
    Frame();
    // The last child goes first and the root last, and each object gets both of its hooks before
    // the next one is touched.
    EXPECT_EQ(journal, (std::vector<std::string>{"c2.OnDisable", "c2.OnDestroy", "c1.OnDisable", "c1.OnDestroy",
                                                 "root.OnDisable", "root.OnDestroy"}));
    EXPECT_EQ(World::Get().objectCount(), 0u);
}

TEST_F(ObjectLifecycle, ObjectDestroyedDuringUpdateIsSkippedAndLateComponentsStartNextFrame)
{
    Object* killer = Object::Create("killer");
    Object* victim = Object::Create("victim");
    killer->AddComponent<Killer>()->victim = victim->id();
    victim->AddComponent<Recorder>("victim");
    Object::Create("spawner")->AddComponent<Spawner>();
    journal.clear();
    Frame();
    // The victim has its Start because starts run ahead of the updates, but Killer updates before
    // it and so its Update is skipped. Its OnDisable and OnDestroy wait for the end of the frame.
    // The late component awakes at once inside Spawner.Update, yet has no Start or Update in this
    // frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"victim.Start", "Killer.Update", "Spawner.Update", "late.Awake",
                                                 "late.OnEnable", "victim.OnDisable", "victim.OnDestroy"}));
    journal.clear();
    Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"late.Start", "Killer.Update", "Spawner.Update", "late.Update"}));
}

TEST_F(ObjectLifecycle, ActivationAndLookups)
{
    Object* ui = Object::Create("UI Root");
    Object* panel = Object::Create("PanelPlant", ui);
    Object* cell = Object::Create("cell0", panel);
    cell->SetTag("Cell");
    Object::Create("cell1", panel)->SetTag("Cell");
    cell->AddComponent<Recorder>("cell");
    EXPECT_EQ(Object::Find("UI Root/PanelPlant/cell0"), cell);
    EXPECT_EQ(Object::Find("cell0"), cell);
    EXPECT_EQ(ui->transform.Find("PanelPlant/cell1")->gameObject().name(), "cell1");
    EXPECT_EQ(Object::FindWithTag("Cell"), cell);
    EXPECT_EQ(Object::FindObjectsWithTag("Cell").size(), 2u);

    journal.clear();
    panel->SetActive(false);
    EXPECT_FALSE(cell->activeInHierarchy());
    // Switching off a parent leaves the child's own flag alone, which is how the child comes back
    // when the panel is switched on again.
    EXPECT_TRUE(cell->activeSelf());
    EXPECT_EQ(Object::Find("cell0"), nullptr) << "lookups by name skip inactive objects";
    EXPECT_NE(ui->transform.Find("PanelPlant/cell0"), nullptr) << "child paths reach inactive children";
    EXPECT_EQ(Object::FindObjectsWithTag("Cell").size(), 0u);
    panel->SetActive(true);
    // Awake is not repeated when an object is switched on again.
    EXPECT_EQ(journal, (std::vector<std::string>{"cell.OnDisable", "cell.OnEnable"}));

    // An object created inactive awakes only when it first becomes active.
    Object* hidden = Object::Create("hidden", panel);
    hidden->SetActive(false);
    journal.clear();
    hidden->AddComponent<Recorder>("hidden");
    EXPECT_TRUE(journal.empty());
    hidden->SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"hidden.Awake", "hidden.OnEnable"}));
}

TEST_F(ObjectLifecycle, PersistentObjectsSurviveSceneLoadsTemplatesInstantiateByPath)
{
    SceneManager::Register("A", [] { Object::Create("fromA")->AddComponent<Recorder>("a"); });
    SceneManager::Register("B", [] { Object::Create("fromB"); });
    // The function receives a root that already exists and is named after the last part of the
    // path, here "Thing".
    Templates::Register("Test/Thing", [](Object& root) {
        root.AddComponent<Recorder>("thing");
        Object::Create("Part", &root)->AddComponent<Recorder>("part");
    });
    Object* keeper = Object::Create("AudioControl");
    Object::DontDestroyOnLoad(keeper);
    ASSERT_TRUE(SceneManager::LoadSceneNow("A"));
    EXPECT_EQ(SceneManager::ActiveSceneName(), "A");
    journal.clear();
    Object* thing = Templates::Instantiate("Test/Thing");
    ASSERT_NE(thing, nullptr);
    EXPECT_EQ(thing->name(), "Thing");
    EXPECT_EQ(journal, (std::vector<std::string>{"thing.Awake", "thing.OnEnable", "part.Awake", "part.OnEnable"}));
    EXPECT_EQ(Templates::Instantiate("Test/Missing"), nullptr);

    auto op = SceneManager::LoadSceneAsync("B");
    // Starts below any real progress, so a first reading of 0 passes the check that progress does
    // not go backwards.
    float last = -1;
    int frames = 0;
    // The limit of 50 frames ends the test if the load does not finish. Until it does, the old
    // scene has to stay active.
    while (!op->isDone && frames < 50) {
        EXPECT_GE(op->progress, last);
        last = op->progress;
        EXPECT_EQ(SceneManager::ActiveSceneName(), "A");
        Frame();
        frames++;
    }
    EXPECT_TRUE(op->isDone);
    EXPECT_GT(frames, 2) << "an asynchronous load spreads over several frames";
    EXPECT_EQ(SceneManager::ActiveSceneName(), "B");
    EXPECT_EQ(Object::Find("fromA"), nullptr);
    EXPECT_EQ(Object::Find("Thing"), nullptr);
    EXPECT_NE(Object::Find("fromB"), nullptr);
    // The pointer is compared too, so the object must have survived both loads and not been
    // created anew.
    EXPECT_EQ(Object::Find("AudioControl"), keeper);
}

TEST_F(ObjectLifecycle, TransformWorldPositionsAndReparenting)
{
    Object* parent = Object::Create("p");
    parent->transform.localPosition = {2, 1, 0};
    parent->transform.localScale = {2, 2, 1};
    Object* child = Object::Create("c", parent);
    child->transform.localPosition = {1, 1, 0};
    // The parent's scale applies to the child's offset before its position is added: 2 + 2 * 1 is
    // 4 and 1 + 2 * 1 is 3.
    EXPECT_EQ(child->transform.position(), Vec3(4, 3, 0));
    // With true the world position is kept, although the parent's offset and scale no longer
    // apply.
    child->transform.SetParent(nullptr, true);
    EXPECT_EQ(child->transform.position(), Vec3(4, 3, 0));
    EXPECT_EQ(child->parent(), nullptr);
    child->transform.SetParent(&parent->transform, false);
    EXPECT_EQ(parent->transform.childCount(), 1);
    Object* other = Object::Create("o", parent);
    // The new object was appended behind the child, so moving it to the front pushes the child
    // from index 0 to 1.
    other->transform.SetAsFirstSibling();
    EXPECT_EQ(parent->transform.GetChild(0), &other->transform);
    EXPECT_EQ(child->transform.GetSiblingIndex(), 1);
}
