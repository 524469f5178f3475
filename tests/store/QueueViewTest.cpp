#include "engine/Image.h"
#include "engine/StateRegistry.h"
#include "store/CustomerScript.h"
#include "store/EmployeeScript.h"
#include "store/ShopCenterScript.h"
#include "tests/store/StoreFixture.h"

namespace {

class QueueViewTest : public StoreFixture {
protected:
    void TearDown() override
    {
        engine::StateRegistry::Clear();
        StoreFixture::TearDown();
    }
};

// The bubble shows the picture the factory and the storage show for the same product.
TEST_F(QueueViewTest, TheBubbleShowsTheProductsOwnPictureFromTheFactorysSheet)
{
    const std::vector<std::string> sheet = {"p7", "p8", "p9"};
    EXPECT_EQ(CustomerScript::ProductPicture(0, sheet), "p7");
    EXPECT_EQ(CustomerScript::ProductPicture(2, sheet), "p9");
    EXPECT_EQ(CustomerScript::ProductPicture(3, sheet), "Shop/Product/icon3");

    Products({{7, 0, 5}});
    HiredStaff({1});
    OpenStore();
    ASSERT_TRUE(shop->CreateCustomer(1));
    Frames(1);
    engine::Transform* product = CustomerScript::Current()->popupServices[0]->transform.Find("Product");
    ASSERT_NE(product, nullptr);
    ASSERT_FALSE(common->spriteProducts.empty());
    EXPECT_EQ(product->gameObject().GetComponent<engine::Image>()->sprite(), common->spriteProducts[0]);
}

// A place written through the state registry is drawn on the open floor like an arrival.
TEST_F(QueueViewTest, WrittenPlacesAreDrawnAndClearedOnTheFloor)
{
    Products({{7, 0, 5}});
    HiredStaff({1});
    OpenStore();
    ShopCenterScript::DeclareState();
    CustomerScript* view = CustomerScript::Current();
    std::string error;
    ASSERT_TRUE(engine::StateRegistry::SetFromText("store.queues.0.0.product", "0", &error)) << error;
    ASSERT_TRUE(engine::StateRegistry::SetFromText("store.queues.0.1.product", "0", &error)) << error;
    ASSERT_TRUE(engine::StateRegistry::SetFromText("store.queues.0.1.type", "2", &error)) << error;
    Frames(1);
    ASSERT_NE(view->figures[0][0], nullptr);
    ASSERT_NE(view->figures[0][1], nullptr);
    EXPECT_EQ(view->figures[0][1]->transform.localPosition, CustomerScript::FigurePosition(0, 1));
    EXPECT_EQ(view->figures[0][1]->name(), Customer::getName(2)) << "the written appearance is drawn";
    EXPECT_TRUE(view->popupServices[0]->activeSelf());

    ASSERT_TRUE(engine::StateRegistry::SetFromText("store.queues.0.1", "null", &error)) << error;
    Frames(1);
    EXPECT_EQ(view->figures[0][1], nullptr);
    EXPECT_NE(view->figures[0][0], nullptr);
}

// A mission restarted from inside this one (the pause panel's replay) destroys the store
// controller and the common object while the floor is still shown during the loading; the
// floor must not keep using them.
TEST_F(QueueViewTest, TheFloorLetsGoOfTheControllerAndCommonObjectOfARestartedMission)
{
    Products({{7, 0, 5}});
    HiredStaff({1});
    OpenStore();
    ASSERT_TRUE(shop->CreateCustomer(1));
    Frames(1);
    CustomerScript* view = CustomerScript::Current();
    auto* staff = engine::Object::Find("UI Root/PanelEmployee")->GetComponent<EmployeeScript>();
    ASSERT_EQ(view->common, common);
    ASSERT_EQ(staff->shopcenter, shop);
    for (const char* tag : {"CommonObject", "ShopObject"})
        for (engine::Object* old : engine::Object::FindObjectsWithTag(tag)) engine::Object::Destroy(old);
    Frames(3);
    EXPECT_EQ(view->common, nullptr);
    EXPECT_EQ(view->shopcenter, nullptr);
    EXPECT_EQ(staff->shopcenter, nullptr);
    common = nullptr;
    shop = nullptr;
}

} // namespace
