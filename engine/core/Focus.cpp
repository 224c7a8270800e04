/*
 * Keeps one focus on an item of the topmost open layer and turns keys into moves, presses and the
 * way back. Both update() and handleKey() first call follow() to settle the top layer and the
 * focus, then applyLook() to bring the drawn look into line. Callbacks may add or forget nodes
 * while they run, so removals only mark entries and layers dead while _busy is above 0. compact()
 * erases them once the outermost call has finished.
 */
#include "engine/core/Focus.h"

#include <algorithm>
#include <cmath>

#include "engine/core/KeyNames.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Touch.h"

namespace engine {

namespace {

Node* areaOf(const Focus::Item& item) {
    return item.area ? item.area : item.node;
}

// A node shows only if it and all its ancestors are visible.
bool shownUpTo(const Node* node) {
    for (const Node* n = node; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

// Measured in world units, so that items under differently scaled parents can be compared.
Rect worldBox(Node* area) {
    Size s = area->getContentSize();
    return area->getWorldTransform().applyToRect({0, 0, s.width, s.height});
}

// Reading order: rows from the top down, each row from left to right.
bool readsBefore(Vec2 a, Vec2 b) {
    // World y grows upwards, so the larger y reads first. Centres (300, 100) and (50, 105) differ
    // by 5 in y, within the tolerance of 8, so they share a row and x puts the second one first.
    if (std::fabs(a.y - b.y) > Focus::kRowTolerance) return a.y > b.y;
    return a.x < b.x;
}

}  // namespace

int Focus::addLayer(Node* owner, Test isOpen) {
    auto layer = std::make_unique<Layer>();
    // Ids count up from 1 and are not reused, even after clear(), so an old id cannot reach a
    // newer layer.
    layer->id = _nextId++;
    layer->owner = owner;
    layer->isOpen = std::move(isOpen);
    _layers.push_back(std::move(layer));
    return _layers.back()->id;
}

// Dead layers are skipped, so adding to or changing a forgotten layer does nothing, even before it
// is erased.
Focus::Layer* Focus::findLayer(int id) const {
    for (const auto& l : _layers)
        if (l->id == id && !l->dead) return l.get();
    return nullptr;
}

void Focus::add(int layerId, Item item) {
    Layer* layer = findLayer(layerId);
    if (!layer || !item.node) return;
    auto entry = std::make_unique<Entry>();
    entry->item = std::move(item);
    layer->entries.push_back(std::move(entry));
}

void Focus::setBack(int layerId, std::function<void()> back) {
    if (Layer* layer = findLayer(layerId)) layer->back = std::move(back);
}

void Focus::setKeys(int layerId, KeyHook keys) {
    if (Layer* layer = findLayer(layerId)) layer->keys = std::move(keys);
}

// Must run before the node is destroyed, as layers and items hold plain pointers to it. Pointers
// to whatever is marked dead are dropped here too, since compact() may free it at the end of this
// call.
void Focus::forget(const Node* node) {
    if (!node) return;
    // Cleared without calling the look function, so applyLook() will not later try to take the
    // look off a node that has gone.
    if (_looked == node) _looked = nullptr;
    for (auto& l : _layers) {
        if (l->dead) continue;
        if (l->owner == node) {
            l->dead = true;
            _needsCompact = true;
            if (_top == l.get()) {
                _top = nullptr;
                _focused = nullptr;
            }
            continue;
        }
        for (auto& e : l->entries) {
            // An item needs both its nodes, so losing either one removes it.
            if (e->dead || (e->item.node != node && e->item.area != node)) continue;
            e->dead = true;
            _needsCompact = true;
            if (_focused == e.get()) _focused = nullptr;
            if (l->last == e.get()) l->last = nullptr;
        }
    }
    if (!_busy) compact();
}

// Erasing frees the functions stored in entries and layers, so it waits until none of them can
// still be running.
void Focus::compact() {
    if (!_needsCompact || _busy) return;
    _needsCompact = false;
    for (auto& l : _layers)
        l->entries.erase(std::remove_if(l->entries.begin(), l->entries.end(),
                                        [](const std::unique_ptr<Entry>& e) { return e->dead; }),
                         l->entries.end());
    _layers.erase(std::remove_if(_layers.begin(), _layers.end(),
                                 [](const std::unique_ptr<Layer>& l) { return l->dead; }),
                  _layers.end());
}

void Focus::clear() {
    if (_busy) {
        // A layer's own function may be what called this, so the layers must outlive it.
        for (auto& l : _layers) l->dead = true;
        _needsCompact = true;
    } else {
        _layers.clear();
        _needsCompact = false;
    }
    _top = nullptr;
    _focused = nullptr;
    _looked = nullptr;
    _shown = false;
    // The look function goes as well; it has to be set again before any focus is drawn.
    _look = nullptr;
}

// The owner's topmost ancestor must be the running scene. A layer whose owner is null or detached
// counts as closed, and its own test is then not asked.
bool Focus::isOpen(const Layer& layer, Scene* scene) const {
    if (layer.dead || !scene) return false;
    const Node* root = layer.owner;
    while (root && root->getParent()) root = root->getParent();
    if (root != scene) return false;
    return !layer.isOpen || layer.isOpen();
}

// Accepts null, so callers can pass a remembered or missing focus straight in.
bool Focus::isUsable(const Entry* entry) const {
    if (!entry || entry->dead) return false;
    const Item& item = entry->item;
    // The area may itself be hidden (a pressed look that serves as the touch
    // area): only the node and what holds it must show.
    if (!shownUpTo(item.node)) return false;
    return !item.usable || item.usable();
}

// The first usable main item wins; without one, the first usable item in the order added. Null
// when nothing is usable.
Focus::Entry* Focus::mainOf(const Layer& layer) const {
    Entry* first = nullptr;
    for (const auto& e : layer.entries) {
        if (!isUsable(e.get())) continue;
        if (e->item.main) return e.get();
        if (!first) first = e.get();
    }
    return first;
}

// Settles which layer is on top and which item has the focus. The loop goes through all layers
// instead of stopping at the first open one from the end, because closed layers must also lose
// their remembered focus. If a pop-up opens over a screen, the screen's focus is stored in its
// last and taken up again when the pop-up closes.
void Focus::follow(Scene* scene) {
    Layer* top = nullptr;
    for (auto& l : _layers) {
        if (isOpen(*l, scene))
            top = l.get();
        else
            l->last = nullptr;  // closed: it starts again from its main item
    }
    if (top != _top) {
        // The layer left stays open underneath: the focus comes back there.
        if (_top && !_top->dead && isOpen(*_top, scene)) _top->last = _focused;
        _top = top;
        _focused = nullptr;
        // The remembered item may have been hidden or forgotten meanwhile, hence the check before
        // going back to it.
        if (top) _focused = isUsable(top->last) ? top->last : mainOf(*top);
    } else if (_top && !isUsable(_focused)) {
        // Same layer, but the focused item is gone, hidden or disabled: fall back to the main
        // item, or to none.
        _focused = mainOf(*_top);
    }
}

void Focus::applyLook() {
    Node* wanted = _shown && _focused ? _focused->item.node : nullptr;
    if (wanted == _looked) return;
    Node* old = _looked;
    // Recorded before the callbacks run, so a call they make back into this class sees the new
    // state.
    _looked = wanted;
    if (!_look) return;
    if (old) _look(old, false);
    if (wanted) _look(wanted, true);
}

void Focus::update(Scene* scene) {
    // A frame update reached from within a callback is skipped; the outer call finishes the work.
    if (_busy) return;
    ++_busy;
    follow(scene);
    applyLook();
    --_busy;
    compact();
}

void Focus::hideLook() {
    // The focus itself stays where it is, so the next key carries on from there.
    _shown = false;
    applyLook();
}

bool Focus::isNavigationKey(const std::string& key) const {
    return key == keys::kLeft || key == keys::kRight || key == keys::kUp || key == keys::kDown ||
           key == keys::kTab || key == keys::kBackTab;
}

// Returns true for any key while a layer is open, even one that nothing here acts on, which is
// what keeps keys from going further.
bool Focus::handleKey(const std::string& key, Scene* scene, TouchDispatcher& touches) {
    ++_busy;
    _scene = scene;
    _touches = &touches;
    follow(scene);
    Layer* top = _top;
    if (top) {
        const bool wasShown = _shown;
        _shown = true;
        // Only navigation keys are used up this way: Enter with the look hidden still presses at
        // once. This comes before the layer's own hook, which therefore does not hear that first
        // key.
        if (isNavigationKey(key) && !wasShown && _focused) {
            // The first arrow only shows where the focus is.
        } else if (top->keys && top->keys(key)) {
        } else if (key == keys::kLeft) {
            move(Direction::Left);
        } else if (key == keys::kRight) {
            move(Direction::Right);
        } else if (key == keys::kUp) {
            move(Direction::Up);
        } else if (key == keys::kDown) {
            move(Direction::Down);
        } else if (key == keys::kTab) {
            step(true);
        } else if (key == keys::kBackTab) {
            step(false);
        } else if (key == keys::kReturn || key == keys::kSpace) {
            press();
        } else if (key == keys::kEscape) {
            back();
        }
        // The key may have opened or closed a layer or hidden the focused item, so the focus is
        // settled again before the look is drawn.
        follow(scene);
        applyLook();
    }
    _scene = nullptr;
    _touches = nullptr;
    --_busy;
    compact();
    return top != nullptr;
}

Vec2 Focus::centreOf(Node* area) {
    Size s = area->getContentSize();
    return area->toWorld({s.width * 0.5f, s.height * 0.5f});
}

// Scores every other usable item by its distance ahead plus twice its distance to the side, and
// takes the lowest. Moving right, an item 100 ahead and level scores 100 and beats one 60 ahead
// and 30 aside, which scores 120. On a tie the item added first wins.
bool Focus::move(Direction direction, bool sameRow) {
    if (!_top || !_focused) return false;
    Node* from = areaOf(_focused->item);
    const Vec2 c = centreOf(from);
    const float fromHalf = worldBox(from).size.height * 0.5f;
    const bool horizontal = direction == Direction::Left || direction == Direction::Right;
    Entry* best = nullptr;
    float bestScore = 0;
    for (const auto& e : _top->entries) {
        if (e.get() == _focused || !isUsable(e.get())) continue;
        Node* area = areaOf(e->item);
        const Vec2 v = centreOf(area) - c;
        float along = 0, across = 0;
        switch (direction) {
            case Direction::Left:
                along = -v.x, across = std::fabs(v.y);
                break;
            case Direction::Right:
                along = v.x, across = std::fabs(v.y);
                break;
            case Direction::Up:
                along = v.y, across = std::fabs(v.x);
                break;
            case Direction::Down:
                along = -v.y, across = std::fabs(v.x);
                break;
        }
        // Items level with the focus or behind it are not in that direction.
        if (along < 0.5f) continue;
        if (sameRow && horizontal) {
            // Being in the row means the centres lie no further apart in height than half the
            // taller of the two boxes. sameRow has no effect on Up and Down.
            const float half = std::max(fromHalf, worldBox(area).size.height * 0.5f);
            if (across > half) continue;
        } else if (across > 2 * along) {
            continue;  // more sideways than ahead: not that way
        }
        const float score = along + 2 * across;
        if (!best || score < bestScore) {
            best = e.get();
            bestScore = score;
        }
    }
    if (!best) return false;
    _focused = best;
    return true;
}

// Finds the neighbour in one pass without sorting. With centres at x = 10, 50 and 90 in a row,
// going forward from 50 picks 90; from 90 nothing follows, so wrap, the earliest of the others,
// gives 10.
bool Focus::step(bool forward) {
    if (!_top || !_focused) return false;
    const Vec2 c = centreOf(areaOf(_focused->item));
    // The nearest item after the focus in that order, else the first one
    // (wrapping round).
    Entry* next = nullptr;
    Entry* wrap = nullptr;
    Vec2 nextAt, wrapAt;
    auto earlier = [forward](Vec2 a, Vec2 b) {
        // Going backwards swaps the arguments, so the same search then finds the previous item or
        // wraps to the last.
        return forward ? readsBefore(a, b) : readsBefore(b, a);
    };
    for (const auto& e : _top->entries) {
        if (e.get() == _focused || !isUsable(e.get())) continue;
        const Vec2 p = centreOf(areaOf(e->item));
        if (earlier(c, p) && (!next || earlier(p, nextAt))) {
            next = e.get();
            nextAt = p;
        }
        if (!wrap || earlier(p, wrapAt)) {
            wrap = e.get();
            wrapAt = p;
        }
    }
    Entry* chosen = next ? next : wrap;
    if (!chosen) return false;
    _focused = chosen;
    return true;
}

// True means there was a focused item, not that the press had an effect: outside key handling the
// tap does nothing.
bool Focus::press() {
    if (!_focused) return false;
    Entry* entry = _focused;
    if (entry->item.press)
        entry->item.press();
    else
        tap(areaOf(entry->item));
    return true;
}

bool Focus::back() {
    if (!_top || !_top->back) return false;
    _top->back();
    return true;
}

void Focus::tap(Node* area) {
    if (!area || !_scene || !_touches) return;
    const Vec2 p = centreOf(area);
    // Both phases go to the same point, so listeners see a complete tap without movement.
    _touches->dispatch(_scene, TouchPhase::Began, p);
    _touches->dispatch(_scene, TouchPhase::Ended, p);
}

Node* Focus::getFocused() const {
    return _focused ? _focused->item.node : nullptr;
}

int Focus::getTopLayer() const {
    return _top ? _top->id : 0;
}

}  // namespace engine
