#include "game/player/TapControll.h"

#include "engine/core/TypeRegistry.h"

ENGINE_REGISTER(TapControll) {
    r.Method("TapNGflagSet", &TapControll::TapNGflagSet);
    r.Method("TapOKflagSet", &TapControll::TapOKflagSet);
    r.Method("TapFlagOFFGet", &TapControll::TapFlagOFFGet);
    r.Method("TapFlagRecover", &TapControll::TapFlagRecover);
    r.Method("TapflagGet", &TapControll::TapflagGet);
    r.Method("tapControllerInit", &TapControll::tapControllerInit);
    r.Method("DummyPointerON", &TapControll::DummyPointerON);
    r.Method("DummyPointerOFF", &TapControll::DummyPointerOFF);
}

void TapControll::TapNGflagSet() { tapOKflag = false; }
void TapControll::TapOKflagSet() { tapOKflag = true; }

void TapControll::TapFlagOFFGet() {
    // The pause menu locks the input and gives back whatever state it found.
    tapFlagBak = tapOKflag;
    tapOKflag = false;
}

void TapControll::TapFlagRecover() { tapOKflag = tapFlagBak; }
bool TapControll::TapflagGet() { return tapOKflag; }

void TapControll::tapControllerInit() {
    tapMode = 0;
    counter = 3;
    tapOKflag = true;
}

void TapControll::DummyPointerON() { dummyPointerFlag = true; }
void TapControll::DummyPointerOFF() { dummyPointerFlag = false; }
