'use strict';
// The on-screen controls of a touch screen: a d-pad, Fire and Start. They
// press the game's buttons through `send(button, held)`, which the page turns
// into the keys a keyboard would press, so the game cannot tell them apart.
//
// Every finger is followed on its own, so one thumb can steer while the
// other fires. A finger that lands on the d-pad steers by its angle from the
// pad's centre for as long as it stays down, wherever it slides, so it moves
// between the eight directions without lifting; near the centre it holds none.

// The game's button numbers (src/core/Button.h) that the controls press.
const TouchButton = Object.freeze({Up: 0, Down: 1, Left: 2, Right: 3, Fire: 4, Start: 7});

class TouchControls {
  // `layer` holds the controls: an element with data-control="pad" and one
  // for each button, data-control="Fire" or "Start".
  constructor(layer, send) {
    this.layer = layer;
    this.send = send;
    this.fingers = new Map();  // touch identifier -> the buttons it holds
    this.holders = new Map();  // button -> how many fingers hold it
    for (const type of ['touchstart', 'touchmove', 'touchend', 'touchcancel']) {
      // Not passive: the page must neither scroll nor zoom under a thumb.
      layer.addEventListener(type, (event) => this.onTouch(event), {passive: false});
    }
  }

  // The buttons a finger at (x, y) holds, given the control it first landed on.
  static buttonsAt(control, x, y) {
    if (control.dataset.control !== 'pad') return [TouchButton[control.dataset.control]];
    const box = control.getBoundingClientRect();
    const dx = x - (box.left + box.width / 2), dy = y - (box.top + box.height / 2);
    // A dead zone in the middle: resting a thumb there holds no direction.
    if (Math.hypot(dx, dy) < box.width * 0.16) return [];
    // Eight sectors of 45 degrees, the first centred on Right, going clockwise
    // (the page's y grows downwards).
    const sector = Math.round(Math.atan2(dy, dx) / (Math.PI / 4)) & 7;
    const {Up, Down, Left, Right} = TouchButton;
    return [[Right], [Right, Down], [Down], [Down, Left], [Left], [Left, Up], [Up], [Up, Right]][sector];
  }

  onTouch(event) {
    event.preventDefault();
    for (const touch of event.changedTouches) {
      if (event.type === 'touchend' || event.type === 'touchcancel') {
        this.hold(touch.identifier, null, []);
        continue;
      }
      let finger = this.fingers.get(touch.identifier);
      if (event.type === 'touchstart') {
        const control = touch.target.closest && touch.target.closest('[data-control]');
        if (!control || !this.layer.contains(control)) continue;
        finger = {control, buttons: []};
      }
      if (!finger) continue;
      this.hold(touch.identifier, finger, TouchControls.buttonsAt(finger.control, touch.clientX, touch.clientY));
    }
  }

  // Moves a finger's hold to `buttons`; a button is released only when no
  // finger holds it any more. `finger` null: the finger has lifted.
  hold(identifier, finger, buttons) {
    const before = (this.fingers.get(identifier) || {buttons: []}).buttons;
    for (const button of before) {
      if (buttons.includes(button)) continue;
      const left = this.holders.get(button) - 1;
      this.holders.set(button, left);
      if (left === 0) this.press(button, false);
    }
    for (const button of buttons) {
      if (before.includes(button)) continue;
      const holders = (this.holders.get(button) || 0) + 1;
      this.holders.set(button, holders);
      if (holders === 1) this.press(button, true);
    }
    if (finger) {
      finger.buttons = buttons;
      this.fingers.set(identifier, finger);
    } else {
      this.fingers.delete(identifier);
    }
  }

  press(button, held) {
    for (const element of this.layer.querySelectorAll('[data-control]')) {
      const shows = TouchControls.shows(element, button);
      if (shows) shows.classList.toggle('held', held);
    }
    this.send(button, held);
  }

  // The element that lights up while `button` is held, if `element` has one.
  static shows(element, button) {
    if (element.dataset.control === 'pad') {
      const name = Object.keys(TouchButton).find((key) => TouchButton[key] === button);
      return element.querySelector(`[data-arm="${name}"]`);
    }
    return TouchButton[element.dataset.control] === button ? element : null;
  }

  // Lets go of everything, as if every finger had lifted (the tab was hidden,
  // a game ended).
  releaseAll() {
    for (const identifier of [...this.fingers.keys()]) this.hold(identifier, null, []);
  }
}
