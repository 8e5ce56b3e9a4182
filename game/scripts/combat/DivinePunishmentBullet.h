#pragma once
#include "game/scripts/combat/Bullet.h"

// The beam shot of the DivinePunishment gun: a plain bullet under a name of its own.
class DivinePunishmentBullet : public Bullet
{
    RTTR_ENABLE(Bullet)

public:
    explicit DivinePunishmentBullet(OrvelEngine::GameObject* owner);
    ~DivinePunishmentBullet() override = default;

    stde::shared_ptr<OrvelEngine::Component> Clone(OrvelEngine::GameObject& newOwner) override;
};
