/*
 * Picks one index and takes the name at that position from each of the four opponents' lists, so
 * names change as a set. Awake chooses the lists by language and makes the first draw; ReSetName
 * draws again from the same lists. The drawn names are static, so NameOf works without an
 * instance.
 */
#include "game/battle/RandomNameManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/StaticResets.h"
#include "game/state/GlobalValuesManager.h"

namespace game {

RandomNameManager* RandomNameManager::instance = nullptr;
// Until a manager draws, the first names of the English lists.
std::string RandomNameManager::EnemyBlueName = "Eric";
std::string RandomNameManager::EnemyPurpleName = "Sally";
std::string RandomNameManager::EnemyYellowName = "Reg";
std::string RandomNameManager::EnemyWhiteName = "Cara";
int RandomNameManager::randomNameIndex = 0;

namespace {

[[maybe_unused]] const bool kResetRegistered = engine::RegisterStaticReset(&RandomNameManager::ResetStatics);

using List = RandomNameManager::NameList;
// Several Chinese names occur in two lists, but at different positions, so one draw never gives
// two opponents the same name. Keep that when editing. The static names above are initialised
// before these lists, so they repeat the first entries as literals; change both together.
const List kBlueEnglish{"Eric", "Ron", "Wilmeth", "Lydia", "Page", "Darcy", "Susan", "Ida"};
const List kPurpleEnglish{"Sally", "Una", "Ella", "Liz", "Ray", "Nat", "Otis", "Phil"};
const List kYellowEnglish{"Reg", "Sam", "Alma", "Ira", "Gina", "Alice", "Ann", "Bella"};
const List kWhiteEnglish{"Cara", "Dora", "Hedy", "Isabel", "Jane", "Poppy", "Monica", "Emily"};
const List kBlueChinese{"微风轻轻暖", "单纯爱",   "看清人心〃", "低调收场",
                        "我还在乎你", "梦境迷离", "填补距离",   "土豆还沒切"};
const List kPurpleChinese{"浅蓝", "曾經愛过你", "覆枯骨", "伊人的眼泪", "逍遥游", "愚蠢的痞子", "无尽温柔", "大萌女"};
const List kYellowChinese{"看清人心", "致命的甜蜜", "追寻梦里路", "颓废为你", "蓝色阴霾", "匆匆", "浅蓝", "血性迷妹"};
const List kWhiteChinese{"填补距离", "霸占你的美", "证明给你看", "渡你暖光",
                         "残梦重生", "一世情",     "愚蠢的痞子", "梦境迷离"};

constexpr int kKeepNames = -1;

}  // namespace

RandomNameManager::RandomNameManager()
    : EnemyBlueNames(kBlueEnglish),
      EnemyPurpleNames(kPurpleEnglish),
      EnemyYellowNames(kYellowEnglish),
      EnemyWhiteNames(kWhiteEnglish) {
    if (!instance) instance = this;
}

RandomNameManager::~RandomNameManager() {
    // Only the registered manager clears the pointer, so destroying an older one leaves its
    // successor in place.
    if (instance == this) instance = nullptr;
}

void RandomNameManager::Awake() {
    instance = this;
    // The language is read only here; a later change doesn't reach the lists through ReSetName.
    const bool english = GlobalValuesManager::isEnglish;
    EnemyBlueNames = english ? kBlueEnglish : kBlueChinese;
    EnemyPurpleNames = english ? kPurpleEnglish : kPurpleChinese;
    EnemyYellowNames = english ? kYellowEnglish : kYellowChinese;
    EnemyWhiteNames = english ? kWhiteEnglish : kWhiteChinese;
    randomNameIndex = engine::Random::RangeInclusive(0, kNamesPerList - 1);
    TakeNames(randomNameIndex);
    engine::GameObject::DontDestroyOnLoad(gameObject());
}

void RandomNameManager::ReSetName() {
    // Draws from -1..7. On -1 the index no longer tells which names are shown.
    randomNameIndex = engine::Random::RangeInclusive(kKeepNames, kNamesPerList - 1);
    if (randomNameIndex != kKeepNames) TakeNames(randomNameIndex);
}

// The index must be 0..7. Index 2 in English gives Wilmeth, Ella, Alma and Hedy.
void RandomNameManager::TakeNames(int index) {
    const auto i = static_cast<std::size_t>(index);
    EnemyBlueName = EnemyBlueNames[i];
    EnemyPurpleName = EnemyPurpleNames[i];
    EnemyYellowName = EnemyYellowNames[i];
    EnemyWhiteName = EnemyWhiteNames[i];
}

const std::string& RandomNameManager::NameOf(int opponent) {
    switch (opponent) {
        case 0: return EnemyBlueName;
        case 1: return EnemyPurpleName;
        case 2: return EnemyYellowName;
        // Index 3, and any value outside 0..2, gives White.
        default: return EnemyWhiteName;
    }
}

void RandomNameManager::ResetStatics() {
    instance = nullptr;
    EnemyBlueName = kBlueEnglish[0];
    EnemyPurpleName = kPurpleEnglish[0];
    EnemyYellowName = kYellowEnglish[0];
    EnemyWhiteName = kWhiteEnglish[0];
    randomNameIndex = 0;
}

}  // namespace game
