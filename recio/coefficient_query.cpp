/*
 * Prompts for two positions, echoes them in the order typed, and returns the caller's lookup
 * result for the ordered pair.
 */
#include "recio/coefficient_query.h"

#include <string>
#include <utility>

namespace recio {

QueriedCoefficient query_coefficient(Runtime& rt, std::int32_t N, const CoefficientLookup& lookup) {
  std::int32_t I = 0, J = 0;
  rt.write_list({"VVEDITE i and j fo [K]-?"});
  rt.read_list(CON, Vars{I, J}, "the row and column I, J of the coefficient");
  rt.write_list({I, J});
  if (I > J) std::swap(I, J);
  if (I < 1 || J > N)
    rt.reject("ПАРА I=" + std::to_string(I) + " J=" + std::to_string(J) + " ВНЕ ПРЕДЕЛОВ 1.." +
              std::to_string(N));
  return {I, J, lookup(I, J)};
}

}  // namespace recio
