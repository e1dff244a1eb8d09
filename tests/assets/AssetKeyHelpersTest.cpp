#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "assets/AssetCallback.h"
#include "assets/AssetModel.h"
#include "assets/AssetModelFactory.h"
#include "assets/GoCallback.h"
#include "assets/ResNameRedirect.h"
#include "assets/ResObjUtil.h"

namespace {

TEST(AssetModelFactory, CachesKeysButNotTheEmptyOne) {
    AssetModelFactory::ResetForTests();
    EXPECT_EQ(AssetModelFactory::GetAssetPath(""), "");
    EXPECT_TRUE(AssetModelFactory::assetPathCache().empty());
    EXPECT_EQ(AssetModelFactory::GetAssetPath("a/b"), "a/b");
    EXPECT_EQ(AssetModelFactory::assetPathCache().at("a/b"), "a/b");
    auto model = AssetModelFactory::CreateModel("prefab/view");
    EXPECT_EQ(model->ModelRes(), "prefab/view");
    EXPECT_EQ(model->GameObj(), nullptr);
}

TEST(ResNameRedirect, EncryptBytesIsItsOwnInverseOverTheGivenLength) {
    EXPECT_EQ(ResNameRedirect::NAME_ENCRYPT_KEY.size(), 12u);
    EXPECT_EQ(ResNameRedirect::GetRedirectName("logic/appcfg"), "logic/appcfg");
    const std::vector<uint8_t> plain = [] {
        std::vector<uint8_t> v(30);
        for (size_t i = 0; i < v.size(); ++i) v[i] = static_cast<uint8_t>(i * 7);
        return v;
    }();
    struct Case {
        int len;
        size_t changed;  // bytes from the front that change
    };
    for (Case c : {Case{-1, 30}, Case{0, 0}, Case{5, 5}, Case{100, 30}}) {
        SCOPED_TRACE(c.len);
        std::vector<uint8_t> v = plain;
        ResNameRedirect::EncryptBytes(v, c.len);
        for (size_t i = 0; i < v.size(); ++i) {
            uint8_t key = ResNameRedirect::GetFileEncryptKeyCode()[i % 12];
            EXPECT_EQ(v[i], i < c.changed ? plain[i] ^ key : plain[i]) << i;
        }
        ResNameRedirect::EncryptBytes(v, c.len);
        EXPECT_EQ(v, plain);
    }
}

TEST(ResObjUtil, BuildsFolderPathsPerWorldAndKind) {
    ResObjUtil::ResetForTests();
    EXPECT_EQ(ResObjUtil::GetCommonObjPath(EObjType::ATLAS, "main"), "artres/atlas/main");
    EXPECT_EQ(ResObjUtil::GetCommonObjPath(EObjType::SCENE, "map"), "artres/scenebasic/map");
    EXPECT_EQ(ResObjUtil::GetWorldObjPath(2, EObjType::DATA, "a"), "world2/data/a");
    EXPECT_EQ(ResObjUtil::GetWorldObjPath(3, EObjType::DATA, "a"), "world3/data/a");
    EXPECT_EQ(ResObjUtil::GetCommonObjPath(EObjType::DATA, "a"), "artres/data/a");  // not the world path cached above
    EXPECT_EQ(ResObjUtil::GetWorldObjPath(2, EObjType::SOUND, ""), "");
    EXPECT_THROW(ResObjUtil::GetCommonObjPath(EObjType::TYPE_COUNT, "x"), std::out_of_range);
}

TEST(AssetCallback, IdsCountFromOneAndApartFromInstanceCallbacks) {
    AssetCallback::ResetForTests();
    GoCallback::ResetForTests();
    std::vector<uint64_t> seen;
    AssetCallback* a = AssetCallback::Gen([&](platform::Object*, uint64_t id) { seen.push_back(id); }, "x");
    AssetCallback* b = AssetCallback::Gen({}, "y");
    GoCallback* g = GoCallback::Gen({}, "z");
    EXPECT_EQ(a->Id(), 1u);
    EXPECT_EQ(b->Id(), 2u);
    EXPECT_EQ(g->Id(), 1u);
    EXPECT_EQ(AssetCallback::Get(2)->Path(), "y");
    a->Do(nullptr);
    b->Do(nullptr);  // no callback: nothing happens
    EXPECT_EQ(seen, std::vector<uint64_t>{1});
    AssetCallback::Remove(1);
    EXPECT_EQ(AssetCallback::Get(1), nullptr);
    EXPECT_EQ(AssetCallback::Gen({}, "w")->Id(), 3u);  // ids are never reused
}

}  // namespace
