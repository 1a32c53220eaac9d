import { errorMessage } from "../data";
import { Button, type ButtonProps } from "./Button";
import { useSingleFlight } from "./useSingleFlight";
import { useToast } from "./useToast";

export type ActionButtonProps = Omit<ButtonProps, "onClick" | "loading"> & {
  /** The write the button makes. Runs once per press: a second click while it runs does nothing. What it throws is toasted as an error. */
  onClick: () => unknown;
};

/** A button that writes on its own, outside a form ("Add 1 shares", "Reset"): busy while its write runs, never twice at once. */
export function ActionButton({ onClick, ...rest }: ActionButtonProps) {
  const flight = useSingleFlight();
  const toast = useToast();
  const press = () =>
    void flight.run(async () => {
      try {
        await onClick();
      } catch (thrown) {
        toast(errorMessage(thrown), "err");
      }
    });
  return <Button loading={flight.pending} onClick={press} {...rest} />;
}
