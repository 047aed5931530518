// The control bar over the show's canvas, as video pages have: play and
// pause, the previous and the next step, a seek bar with the steps marked
// and the time, mute and volume, full screen and the end. It is the page's
// HTML, never drawn into the show's frames. A tap, a click, the pointer
// moving or a key brings it up, and it hides after kHideAfter without input;
// while it is hidden a tap only brings it up.
//
// Every control acts through the show's own input, as the keys do (page.js
// sends it): the keys of the player, a seek to a show clock, a volume. What
// the bar shows comes from the player's state, which the module hands over
// whenever it changes (src/platform/win/PlayerControls.h): the clock, the
// steps' starts and the show's end, pause, volume and mute. While the
// screen's wake lock is offered, the screen stays lit as the show plays.
'use strict';

// `page`: the page's side (page.js): its `stage`, `playing()` while a show
// runs, and `key(name)`, `seek(clock)`, `volume(percent)`, which hand the
// module an input record.
function ShowControls(page) {
  const kHideAfter = 2000;  // milliseconds
  const kClocksPerSecond = 100;
  // The keys of the player that the buttons press (KeyboardEvent.key
  // names).
  const kKeys = {
    pause: ' ', previous: 'PageUp', next: 'PageDown', mute: 'm',
    fullScreen: 'f', end: 'Escape',
  };
  // Icons on 24 x 24: shapes filled, and lines drawn.
  const kIcons = {
    play: {shape: 'M8 5v14l11-7z'},
    pause: {shape: 'M6 5h4v14H6zM14 5h4v14h-4z'},
    previous: {shape: 'M6 5h2v14H6zM9.5 12L18 5v14z'},
    next: {shape: 'M16 5h2v14h-2zM6 5l8.5 7L6 19z'},
    sound: {shape: 'M3 9v6h4l5 5V4L7 9z',
            lines: 'M15.5 8.5a5 5 0 0 1 0 7M18 6a8.5 8.5 0 0 1 0 12'},
    muted: {shape: 'M3 9v6h4l5 5V4L7 9z', lines: 'M16 9l6 6M22 9l-6 6'},
    fullScreen: {lines: 'M4 9V4h5M15 4h5v5M20 15v5h-5M9 20H4v-5'},
    window: {lines: 'M9 4v5H4M20 9h-5V4M15 20v-5h5M4 15h5v5'},
    end: {shape: 'M6 6h12v12H6z'},
  };

  const bar = document.getElementById('controls');
  const stage = page.stage;
  let state = null;       // the player's last state
  let outline = null;     // the steps' starts and the end, once per play
  let hideTimer = 0;
  let dragging = false;   // the seek bar is being dragged
  let wakeLock = null;

  function Icon(name) {
    const {shape, lines} = kIcons[name];
    return '<svg viewBox="0 0 24 24" aria-hidden="true">' +
           (shape ? '<path class="shape" d="' + shape + '"/>' : '') +
           (lines ? '<path class="lines" d="' + lines + '"/>' : '') +
           '</svg>';
  }

  // The button's icon and its accessible name, when they change (a tap on
  // a button whose inside was just replaced would click nothing).
  function SetIcon(button, icon, label) {
    if (button.dataset.icon === icon) return;
    button.dataset.icon = icon;
    button.setAttribute('aria-label', label);
    button.innerHTML = Icon(icon);
  }

  function Button(name, icon, label, action) {
    const button = document.createElement('button');
    button.type = 'button';
    button.className = name;
    SetIcon(button, icon, label);
    button.addEventListener('click', action);
    return button;
  }

  function Range(name, label, max, step) {
    const range = document.createElement('input');
    range.type = 'range';
    range.className = name;
    range.min = 0;
    range.max = max;
    range.step = step;
    range.value = 0;
    range.setAttribute('aria-label', label);
    return range;
  }

  // "m:ss" of a show clock.
  function Time(clock) {
    const seconds = Math.floor(clock / kClocksPerSecond);
    return Math.floor(seconds / 60) + ':' + String(seconds % 60).padStart(2, '0');
  }

  const pause = Button('pause', 'pause', 'Pause', () => page.key(kKeys.pause));
  const previous =
      Button('previous', 'previous', 'Previous step', () => page.key(kKeys.previous));
  const next = Button('next', 'next', 'Next step', () => page.key(kKeys.next));
  const seek = Range('seek', 'Seek', 0, kClocksPerSecond);
  const marks = document.createElement('div');
  marks.className = 'marks';
  const time = document.createElement('span');
  time.className = 'time';
  const mute = Button('mute', 'sound', 'Mute', () => page.key(kKeys.mute));
  const volume = Range('volume', 'Volume', 100, 10);
  const fullScreen =
      Button('fullScreen', 'fullScreen', 'Full screen', () => page.key(kKeys.fullScreen));
  const end = Button('end', 'end', 'End the show', () => page.key(kKeys.end));
  fullScreen.hidden = !document.fullscreenEnabled;

  const track = document.createElement('div');
  track.className = 'track';
  track.append(marks, seek);
  const timeline = document.createElement('div');
  timeline.className = 'timeline';
  timeline.append(track, time);
  const buttons = document.createElement('div');
  buttons.className = 'buttons';
  const gap = document.createElement('span');
  gap.className = 'gap';
  buttons.append(pause, previous, next, mute, volume, gap, fullScreen, end);
  bar.append(timeline, buttons);
  bar.setAttribute('role', 'toolbar');
  bar.setAttribute('aria-label', 'Show controls');

  function ShowTime(clock) {
    time.textContent = Time(clock) + ' / ' + (outline ? Time(outline.end) : '');
  }

  function ShowMarks() {
    marks.textContent = '';
    for (const start of outline.stepStarts.slice(1)) {
      const mark = document.createElement('span');
      mark.style.left = (100 * start / outline.end) + '%';
      marks.appendChild(mark);
    }
  }

  // The bar as the player's state and the page's screen say.
  function Draw() {
    if (!state) return;
    if (!dragging) {
      seek.value = state.clock;
      ShowTime(state.clock);
    }
    if (state.paused) {
      SetIcon(pause, 'play', 'Play');
    } else {
      SetIcon(pause, 'pause', 'Pause');
    }
    if (state.muted) {
      SetIcon(mute, 'muted', 'Unmute');
    } else {
      SetIcon(mute, 'sound', 'Mute');
    }
    volume.value = state.volume;
    if (document.fullscreenElement) {
      SetIcon(fullScreen, 'window', 'Leave full screen');
    } else {
      SetIcon(fullScreen, 'fullScreen', 'Full screen');
    }
  }

  function shown() {
    return !bar.hidden;
  }

  function Hide() {
    clearTimeout(hideTimer);
    if (dragging) return;
    if (bar.contains(document.activeElement)) document.activeElement.blur();
    bar.hidden = true;
    stage.classList.remove('controls-shown');
  }

  // Brings the bar up, or keeps it up, for kHideAfter from now.
  function Bring() {
    if (!page.playing()) return;
    clearTimeout(hideTimer);
    if (!shown()) {
      bar.hidden = false;
      stage.classList.add('controls-shown');
    }
    hideTimer = setTimeout(Hide, kHideAfter);
  }

  // The screen's wake lock while the show plays on; the browser lets it go
  // when the page is hidden, so it is asked for again when it is seen.
  function KeepScreenLit(wanted) {
    if (!navigator.wakeLock) return;
    if (wanted && !wakeLock && document.visibilityState === 'visible') {
      wakeLock = navigator.wakeLock.request('screen');
      wakeLock.then((lock) => {
        lock.addEventListener('release', () => { wakeLock = null; });
      }).catch(() => { wakeLock = null; });
    } else if (!wanted && wakeLock) {
      const held = wakeLock;
      wakeLock = null;
      held.then((lock) => lock.release()).catch(() => {});
    }
  }

  // Dragging shows the target's time and seeks once, on release (or once
  // for each key on the focused bar).
  seek.addEventListener('input', () => {
    dragging = true;
    ShowTime(Number(seek.value));
    Bring();
  });
  seek.addEventListener('change', () => {
    dragging = false;
    page.seek(Number(seek.value));
    Bring();
  });
  volume.addEventListener('input', () => {
    page.volume(Number(volume.value));
    Bring();
  });

  // A tap or a click on the picture while the bar is hidden only brings it
  // up; while it is shown, a tap outside the bar puts it away. Input on the
  // bar keeps it up.
  stage.addEventListener('pointerdown', (event) => {
    if (!page.playing()) return;
    if (bar.contains(event.target)) {
      Bring();
    } else if (shown() && event.pointerType === 'touch') {
      Hide();
    } else {
      Bring();
    }
  });
  stage.addEventListener('pointermove', (event) => {
    if (event.pointerType === 'mouse') Bring();
  });
  window.addEventListener('pointerup', () => {
    if (dragging) Bring();
  });
  // Before the page hands keys to the show: any key brings the bar up; the
  // keys that work a control of the shown bar (Enter and Space on a button,
  // the arrows and their kin on a slider) and Tab, which moves between the
  // controls, are the bar's alone.
  window.addEventListener('keydown', (event) => {
    if (!page.playing()) return;
    const wasShown = shown();
    Bring();
    const target = event.target;
    const onBar = wasShown && bar.contains(target);
    const buttonKey = event.key === 'Enter' || event.key === ' ';
    const sliderKey = /^(Arrow|Page|Home$|End$)/.test(event.key);
    const kept = event.key === 'Tab' ||
                 (onBar && target.tagName === 'BUTTON' && buttonKey) ||
                 (onBar && target.type === 'range' && sliderKey);
    if (kept) event.stopPropagation();
  }, true);
  document.addEventListener('fullscreenchange', Draw);
  document.addEventListener('visibilitychange', () => {
    if (state && page.playing()) KeepScreenLit(!state.paused);
  });

  return {
    // The player's state (see PlayerControls.h).
    PlayerState(update) {
      if (!outline || outline.end !== update.end) {
        outline = {stepStarts: update.stepStarts, end: update.end};
        seek.max = update.end;
        ShowMarks();
      }
      state = update;
      KeepScreenLit(!state.paused);
      Draw();
    },
    // The show has ended: the bar goes, and so does the wake lock.
    Ended() {
      dragging = false;
      Hide();
      state = null;
      KeepScreenLit(false);
    },
  };
}
