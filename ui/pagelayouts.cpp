// Where everything sits on the three questionnaire pages.
#include "ui/pagelayouts.hpp"
