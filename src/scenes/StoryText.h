#pragma once
// The words of the front end: the intro's back-story, the ending and its
// credits, and the title's credit line. Story lines start at column 2 on
// rows 18 to 21, under the picture, and stay within 28 characters so they
// end before the screen's last two columns.
#include <SDL.h>

#include "scenes/StoryPages.h"

namespace story {

constexpr SDL_Color White{255, 255, 255, 255};
constexpr SDL_Color Grey{128, 128, 128, 255};

constexpr int32_t Column = 2;
// The intro's lines may take 28 characters, the ending's 27.
constexpr int32_t IntroLineLength = 28;
constexpr int32_t EndingLineLength = 27;

// Picture numbers refer to the scene's own three pictures.
inline constexpr StoryPage IntroPages[] = {
    {0,
     {{{Column, 18, "FOR NINE YEARS THE ASH WAR"},  //
       {Column, 19, "BURNED CARROW TO CINDERS."}}}},
    {0,
     {{{Column, 18, "OUT OF THE CINDERS ROSE THE"},
       {Column, 19, "DIRECTORATE. IT REBUILT THE"},
       {Column, 20, "CITY AROUND A SINGLE SECRET."}}}},
    {1,
     {{{Column, 18, "UNDER THE OLD CAPITAL LIES"},
       {Column, 19, "THE HOLLOW EMBER, A WAR"},
       {Column, 20, "MACHINE THAT ONLY SLEEPS."}}}},
    {1,
     {{{Column, 18, "TWELVE YEARS AFTER THE WAR,"},
       {Column, 19, "THE LANTERN STILL MEETS IN"},
       {Column, 20, "A FLOODED CELLAR. THE WORD"},
       {Column, 21, "IS: THEY WILL WAKE IT SOON."}}}},
    {2,
     {{{Column, 18, "ITS CODES ARE KEPT ON ONE"},
       {Column, 19, "DATA DISK, DEEP INSIDE THE"},
       {Column, 20, "DIRECTORATE'S OWN FORTRESS."},
       {Column, 21, "SOMEONE HAS TO GO IN."}}}},
    {2,
     {{{Column, 18, "THE LANTERN SENDS A COURIER"},
       {Column, 19, "ALONE. CALL SIGN: VARNEL."},
       {Column, 20, "GET THE DISK. GET OUT."},
       {Column, 21, "BEFORE THE EMBER WAKES."}}}},
};

// Pages 0 to 4 tell the escape; 5 to 8 are the credits, without pictures,
// centred on rows 15 and 16.
inline constexpr StoryPage EndingPages[] = {
    {0,
     {{{Column, 18, "THE DISK. AT LAST."},  //
       {Column, 19, "SMALL ENOUGH TO HIDE."}}}},
    {0,
     {{{Column, 18, "A WHOLE WAR, WAITING ON A"},
       {Column, 19, "SLIVER OF PLASTIC. NOW IT"},
       {Column, 20, "WILL WAIT FOREVER."}}}},
    {1,
     {{{Column, 18, "VARNEL TO LANTERN."},
       {Column, 19, "I HAVE IT. THE EMBER STAYS"},
       {Column, 20, "ASLEEP. NOT THIS TIME."}}}},
    {1,
     {{{Column, 18, "THE ANSWER COMES THROUGH"},
       {Column, 19, "THE STATIC: WE HEAR YOU."},
       {Column, 20, "THE CELLAR LIGHT IS STILL"},
       {Column, 21, "BURNING. COME HOME."}}}},
    {2,
     {{{Column, 18, "THE ALARMS FAIL ONE BY ONE."},  //
       {Column, 19, "VARNEL RUNS FOR THE DAWN."}}}},
    {-1,
     {{{4, 15, "A GAME MADE WITH CARE BY", Grey},  //
       {9, 16, "THE VARNEL TEAM", White}}}},
    {-1,
     {{{11, 15, "CREATED BY", Grey},  //
       {8, 16, "ONE SMALL STUDIO", White}}}},
    {-1,
     {{{5, 15, "MUSIC, PICTURES, CODE:", White},  //
       {5, 16, "ALL MADE FROM SCRATCH.", White}}}},
    {-1, {{{6, 15, "THANKS FOR PLAYING!", White}}}},
};

// Under the title picture, in grey, from column 5 of the bottom row.
inline constexpr const char* TitleCredit = "(C) THE VARNEL TEAM";

}  // namespace story
