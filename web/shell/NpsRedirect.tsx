import { Navigate, useParams } from "react-router";

/** A pension account once had its own path; it is now an asset page like any other. */
export function NpsRedirect() {
  const { id } = useParams();
  return <Navigate to={`/fixed/${id ?? ""}`} replace />;
}
