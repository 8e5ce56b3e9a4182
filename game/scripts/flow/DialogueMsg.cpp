/*
 * Types one message into its Text and passes the dialogue on to the next message object. Awake
 * collects the speakers, the text and the owning dialogue; Update then handles presses and typing
 * until the finished flag is set, after which only a press has an effect. That press either
 * activates the next message and destroys this one, or takes the dialogue off the window stack.
 */
#include "game/scripts/flow/DialogueMsg.h"

#include <rttr/registration>

#include "core/Debug.h"
#include "core/KeyCode.h"
#include "core/ObjectPool.h"
#include "engine/animation/Animator.h"
#include "engine/runtime/Input.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RegisteredClone.h"
#include "engine/ui/Text.h"
#include "game/menus/WindowStack.h"
#include "game/scripts/GameScriptPools.h"
#include "game/scripts/GameScriptRegistration.h"
#include "game/scripts/flow/Dialogue.h"

namespace
{
// Shows the speaker named name and plays layer on its Animator; empty when the name is empty or
// names nothing.
stde::observer_ptr<OrvelEngine::GameObject> ShowSpeaker(const String& name, const String& layer)
{
    if (name.empty())
        return stde::observer_ptr<OrvelEngine::GameObject>();
    OrvelEngine::GameObject* speaker = OrvelEngine::GameObject::Find(name);
    if (speaker == nullptr)
        return stde::observer_ptr<OrvelEngine::GameObject>();
    speaker->SetActive(true);
    if (OrvelEngine::Animator* animator = speaker->GetComponent<OrvelEngine::Animator>())
        animator->Play(layer);
    return speaker->observer_from_this<OrvelEngine::GameObject>();
}

void Hide(const stde::observer_ptr<OrvelEngine::GameObject>& speaker)
{
    // The speaker is only observed, not owned, so it may have been destroyed since Awake.
    if (!speaker.expired())
        speaker->SetActive(false);
}
} // namespace

DialogueMsg::DialogueMsg(OrvelEngine::GameObject* owner) : Script(owner)
{
}

stde::shared_ptr<OrvelEngine::Component> DialogueMsg::Clone(OrvelEngine::GameObject& newOwner)
{
    return OrvelEngine::CloneRegistered(*this, newOwner);
}

void DialogueMsg::Awake()
{
    leftGuyObject = ShowSpeaker(leftGuy, leftLayer);
    rightGuyObject = ShowSpeaker(rightGuy, rightLayer);

    messageText = dynamic_cast<OrvelEngine::UI::Text*>(gameObject->graphic);
    if (messageText != nullptr)
    {
        // The Text's own content is the message; it is kept here and then cleared so that typing
        // starts from a blank line.
        message = messageText->GetText();
        messageText->SetText("");
    }

    ownerDialogue = stde::observer_ptr<Dialogue>();
    OrvelEngine::GameObject* owner = OrvelEngine::GameObject::Find(dialogue);
    if (Dialogue* found = owner != nullptr ? owner->GetComponent<Dialogue>() : nullptr)
        ownerDialogue = found->observer_from_this<Dialogue>();
    else
        OrvelEngine::Debug::LogWarning("DialogueMsg " + gameObject->name() + ": no Dialogue on \"" + dialogue +
                                       "\"; the message types one character a frame and cannot close a dialogue");
    Script::Awake();
}

void DialogueMsg::Show(const String& text)
{
    if (messageText != nullptr)
        messageText->SetText(text);
}

void DialogueMsg::MoveOn()
{
    if (nextMsg.empty())
    {
        // The dialogue is ended through the window stack rather than by calling its Close
        // directly, so the stack does not keep an entry for it.
        if (!ownerDialogue.expired())
            WindowStack::Remove(ownerDialogue.get());
        return;
    }
    // Hiding comes before the next message is activated, so a speaker that the next message names
    // again is shown by its Awake and not hidden afterwards.
    if (leftVanishes)
        Hide(leftGuyObject);
    if (rightVanishes)
        Hide(rightGuyObject);
    if (OrvelEngine::GameObject* next = OrvelEngine::GameObject::Find(nextMsg))
        next->SetActive(true);
    gameObject->Destroy();
}

void DialogueMsg::Update()
{
    using OrvelEngine::Input;
    if (Input::GetMouseLeftDown() || Input::GetKeyDown(OrvelEngine::KeyCode::Space))
    {
        // One press does one thing: the first completes the text, and a later one moves on.
        if (finished)
            MoveOn();
        else
        {
            Show(message);
            finished = true;
        }
    }
    if (finished)
        return;

    // Unscaled time is needed because the dialogue's pause sets the time scale to 0.
    typeTimer += OrvelEngine::Time::GetUnscaledDeltaTime();
    // Without its dialogue there is no pace to type by: one character a frame.
    const float interval = ownerDialogue.expired() ? 0.0f : ownerDialogue->timeBetweenChars;
    // The timer restarts from 0 instead of keeping the remainder, so at most one character appears
    // per frame. With an interval of 0.05 and frames of 0.02 it reads 0.02, 0.04, 0.06, which
    // gives a character every third frame.
    if (typeTimer > interval)
    {
        ++typedCount;
        // For "Hi!" the counts 1 and 2 show "H" and "Hi", and 3 shows the whole text and finishes;
        // an empty message finishes at the first step.
        if (typedCount < static_cast<int>(message.size()))
        {
            typeTimer = 0.0f;
            Show(message.substr(0, static_cast<size_t>(typedCount)));
        }
        else
        {
            Show(message);
            finished = true;
        }
    }
}

RTTR_REGISTRATION
{
    RegisterGameScript<DialogueMsg>("DialogueMsg", GameScriptPools::DialogueMsg)
        .property("dialogue", &DialogueMsg::dialogue)
        .property("leftGuy", &DialogueMsg::leftGuy)
        .property("rightGuy", &DialogueMsg::rightGuy)
        .property("leftLayer", &DialogueMsg::leftLayer)
        .property("rightLayer", &DialogueMsg::rightLayer)
        .property("nextMsg", &DialogueMsg::nextMsg)
        .property("leftVanishes", &DialogueMsg::leftVanishes)
        .property("rightVanishes", &DialogueMsg::rightVanishes);
}
