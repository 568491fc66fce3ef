// Where everything sits on the three questionnaire pages.
#pragma once
