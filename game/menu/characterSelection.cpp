/*
 * Runs the fighter carousel on two indices: currentPlayer, which browsing moves, and
 * selectedPlayer, which changes only when the save is read at start or a choice is confirmed. Each
 * step moves currentPlayer, lets UpdatePlayer bring it into range and redraw, then has
 * refreshUpgrades set the upgrade and status panels for that fighter. Ownership and coins live in
 * the key-value store and are read again when needed. Sel copies the browsed index into the
 * selected one, while turnonselectedplayer copies it back and so drops any browsing.
 */
#include "game/menu/characterSelection.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/core/KeyValueStore.h"
#include "game/level/SceneLists.h"
#include "game/progress/BuyWarning.h"
#include "game/menu/Carousel.h"
#include "game/menu/MainMangaer.h"
#include "game/menu/PlayerStatus.h"
#include "game/menu/PlayerUpgradeSystem.h"
#include "game/progress/GlobalAudioPlayer.h"
#include "game/progress/ProgressKeys.h"

namespace game {
namespace {

// Index of the mode selection in MainMangaer's panels list, which Sel opens after a choice.
constexpr int ModePanel = 2;

// Does nothing, without a log, when no menu is in play or its price label is unset.
void setCoinLabel(const std::string& text) {
    if (MainMangaer* menu = MainMangaer::instance.get())
        if (engine::Text* label = menu->Pricetext.get()) label->text = text;
}

}  // namespace

void characterSelection::describe(engine::TypeBuilder<characterSelection>& type) {
    type.field("Player", &characterSelection::Player)
        .field("Playerimages", &characterSelection::Playerimages)
        .field("PlayerPrice", &characterSelection::PlayerPrice)
        .field("Playerpos", &characterSelection::Playerpos)
        .field("PriceText", &characterSelection::PriceText)
        .field("NextButton", &characterSelection::NextButton)
        .field("PreviousButton", &characterSelection::PreviousButton)
        .field("SelectButton", &characterSelection::SelectButton)
        .field("BuyButton", &characterSelection::BuyButton)
        .field("Playernames", &characterSelection::Playernames)
        .field("PlayerIcon", &characterSelection::PlayerIcon)
        .field("P_Name", &characterSelection::P_Name)
        .field("buyWarning", &characterSelection::buyWarning)
        .operation("nextPlayer", &characterSelection::nextPlayer)
        .operation("PreviousPlayer", &characterSelection::PreviousPlayer)
        .operation("Sel", &characterSelection::Sel)
        .operation("Buy", &characterSelection::Buy)
        .operation("turnonselectedplayer", &characterSelection::turnonselectedplayer)
        .operation("UpdatePlayer", &characterSelection::UpdatePlayer)
        .operation("playcomboanim1onmainmenu", &characterSelection::playcomboanim1onmainmenu)
        .operation("playcomboanim2onmainmenu", &characterSelection::playcomboanim2onmainmenu);
}

void characterSelection::onEnable() { setReferenceActive(SelectButton, true, "SelectButton", *this); }

void characterSelection::start() {
    instance = this;
    engine::KeyValueStore& store = world().store();
    selectedPlayer = store.getInt(keys::SelectedPlayer, 0);
    setCoinLabel(menu::balanceLabel(store.getInt(keys::coins, 0)));
    // Writes the ownership flag that owned() looks for, so the free fighter passes the same test
    // as a bought one.
    if (currentPlayer == 0) {
        store.setInt(keys::indexed(keys::Player, 0), 1);
        if (engine::Text* label = PriceText.get()) label->text = "Owned";
    }
    showSelectedIdentity();
    if (PlayerUpgradeSystem* upgrades = PlayerUpgradeSystem::instance.get()) upgrades->onstartbuttonCheck();
    turnonselectedplayer();
    // turnonselectedplayer may have changed the shown fighter; the upgrade panel must sell that one's steps,
    // not those of the fighter shown when the panel was first set up.
    refreshUpgrades();
}

// A fighter with no stored flag reads as 0 and so counts as not owned; only the value 1 means
// owned.
bool characterSelection::owned(int fighter) const {
    return world().store().getInt(keys::indexed(keys::Player, fighter), 0) == 1;
}

// Copies the icon and name at currentPlayer, not selectedPlayer, so a caller wanting the selected
// fighter must set currentPlayer first. UpdatePlayer does not call this, which keeps the identity
// unchanged while browsing.
void characterSelection::showSelectedIdentity() {
    const int index = currentPlayer;
    if (const engine::UiImage* icon = listElement(Playerimages, index, "Playerimages", "the fighter", *this)) {
        if (engine::UiImage* shown = PlayerIcon.get()) {
            shown->sprite = icon->sprite;
            shown->color = icon->color;
        }
    }
    if (const engine::Text* name = listElement(Playernames, index, "Playernames", "the fighter", *this))
        if (engine::Text* shown = P_Name.get()) shown->text = name->text;
}

void characterSelection::turnonselectedplayer() {
    // No fighter has index -1, so no model is left standing before the selected one is activated
    // below.
    menu::showOnly(Player, -1);
    // Must precede showSelectedIdentity, which would otherwise show the fighter last browsed.
    currentPlayer = selectedPlayer;
    showSelectedIdentity();
    activateListElement(Player, selectedPlayer, "Player", "the selected fighter", *this);
    setReferenceActive(BuyButton, false, "BuyButton", *this);
}

void characterSelection::nextPlayer() {
    // May step one past the last fighter; UpdatePlayer clamps it. That is why UpdatePlayer runs
    // before refreshUpgrades, which uses the index as it stands.
    ++currentPlayer;
    UpdatePlayer();
    refreshUpgrades();
}

void characterSelection::PreviousPlayer() {
    if (currentPlayer > 0) --currentPlayer;
    UpdatePlayer();
    refreshUpgrades();
}

void characterSelection::refreshUpgrades() {
    PlayerUpgradeSystem* upgrades = PlayerUpgradeSystem::instance.get();
    // Returning here also skips the PlayerStatus redraw below.
    if (!upgrades) {
        engine::log::warning(describeOwner(*this) + ": no PlayerUpgradeSystem in play beside the carousel");
        return;
    }
    // The upgrade system keeps its step counts in fields, so they must be reloaded for the new
    // fighter or a purchase would go by the previous fighter's steps.
    upgrades->loadStepCounters();
    if (!owned(currentPlayer)) upgrades->buttonoff();
    upgrades->onstartbuttonCheck();
    upgrades->initialvalues();
    // Comes last, once the counters, buttons and start values have been dealt with for this
    // fighter.
    if (PlayerStatus* status = PlayerStatus::instance.get()) status->Updatesliderandtextforplayer();
}

// Select and buy exclude each other: an owned fighter offers only select, an unowned one only buy.
void characterSelection::setBuyState(bool isOwned) {
    setReferenceActive(SelectButton, isOwned, "SelectButton", *this);
    setReferenceActive(BuyButton, !isOwned, "BuyButton", *this);
}

void characterSelection::UpdatePlayer() {
    // Everything below uses currentPlayer as an index, so it is brought into the range of Player
    // first.
    currentPlayer = menu::clampIndex(currentPlayer, Player.size());
    const bool isOwned = owned(currentPlayer);
    setBuyState(isOwned);
    setCoinLabel(menu::balanceLabel(world().store().getInt(keys::coins, 0)));
    // A price list shorter than Player gives 0 for the label instead of reading past its end. With
    // five fighters and four prices, fighter 4 gets 0 here, while Buy logs an error and refuses
    // it.
    const int price = currentPlayer < static_cast<int>(PlayerPrice.size())
                          ? PlayerPrice[static_cast<std::size_t>(currentPlayer)]
                          : 0;
    if (engine::Text* label = PriceText.get()) label->text = menu::priceLabel(isOwned, price);
    menu::showOnStand(Player, currentPlayer, Playerpos, *this);
    menu::setArrows(PreviousButton, NextButton, currentPlayer, Player.size());
}

void characterSelection::Sel() {
    // Set before turnonselectedplayer, which copies selectedPlayer back into currentPlayer and
    // would otherwise return to the earlier choice.
    selectedPlayer = currentPlayer;
    // Stays hidden until onEnable or setBuyState turns it on again.
    setReferenceActive(SelectButton, false, "SelectButton", *this);
    if (MainMangaer* menu = MainMangaer::instance.get()) {
        // All panels go off first, the mode selection included, so that it is the only one on
        // afterwards.
        for (const auto& panel : menu->panels)
            if (engine::SceneObject* shown = panel.get()) shown->setActive(false);
        if (engine::SceneObject* modes = listElement(menu->panels, ModePanel, "panels", "the mode selection", *this))
            modes->setActive(true);
    }
    turnonselectedplayer();
    world().store().setInt(keys::SelectedPlayer, selectedPlayer);
}

void characterSelection::Buy() {
    engine::KeyValueStore& store = world().store();
    const int coins = store.getInt(keys::coins, 0);
    // Checked before any coins move, so a fighter without a price entry costs nothing and stays
    // unowned.
    if (currentPlayer < 0 || currentPlayer >= static_cast<int>(PlayerPrice.size())) {
        engine::log::error(describeOwner(*this) + ": PlayerPrice has no price for fighter " +
                           std::to_string(currentPlayer));
        return;
    }
    const int price = PlayerPrice[static_cast<std::size_t>(currentPlayer)];
    // A balance equal to the price is enough: 500 coins buy a fighter at 500 and leave 0. With 499
    // the warning routine starts and the store is left untouched.
    if (coins < price) {
        startRoutine(showBuyWarning(buyWarning));
        return;
    }
    GlobalAudioPlayer::PlaySFX("itempur");
    store.setInt(keys::coins, coins - price);
    store.setInt(keys::indexed(keys::Player, currentPlayer), 1);
    setCoinLabel(std::to_string(coins - price) + " ");
    setBuyState(true);
    if (PlayerUpgradeSystem* upgrades = PlayerUpgradeSystem::instance.get()) upgrades->buttonon();
}

// The trigger goes to the Animator on the model's first child, not on the model itself. A model
// without children, or a first child without an Animator, gets a warning and no animation.
void characterSelection::playCombo(const std::string& trigger) {
    const engine::SceneObject* model = listElement(Player, currentPlayer, "Player", "the shown fighter", *this);
    if (!model) return;
    if (model->children().empty()) {
        engine::log::warning(describeOwner(*this) + ": the model " + model->path() + " has no child to animate");
        return;
    }
    if (auto* animator = model->children().front()->getComponent<engine::Animator>())
        animator->setTrigger(trigger);
    else
        engine::log::warning(describeOwner(*this) + ": " + model->children().front()->path() + " has no Animator");
}

void characterSelection::playcomboanim1onmainmenu() { playCombo("Combo1"); }

void characterSelection::playcomboanim2onmainmenu() { playCombo("Combo2"); }

}  // namespace game
